/*
 * Queues messages and shows them one at a time on a panel it builds itself. Show only adds to the
 * queue; Update takes the next message once the text on screen is empty, counts its seconds and
 * lets Place work out opacity and position from them. An empty text is the one sign that nothing
 * shows, so Place and UpdateActivity go by it too.
 */
#include "progress/Notice.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "progress/Settings.h"

namespace {

constexpr float FONT_SIZE = 26.0f;
constexpr Engine::Vec2 TEXT_MARGINS{40.0f, 12.0f};
constexpr Engine::Color TEXT_COLOR{0.29f, 0.18f, 0.17f, 1.0f};

// Eases 0..1 with a flat start and end (0.25 gives about 0.16). The clamp lets Place pass times
// outside the fade.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

Engine::SceneObject& UiChild(const char* name, Engine::SceneObject& parent, Engine::Vec2 anchor, Engine::Vec2 size) {
  Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent);
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  return object;
}

}  // namespace

Notice::Notice() { Persistent = true; }

void Notice::Awake() {
  Singleton<Notice>::Awake();
  // Nothing is built on an object that the base start-up has destroyed.
  if (IsDestroyed()) {
    return;
  }
  Build();
  Place(0.0f);
}

// Built here rather than from a template: the notice tells of trouble, and must not depend
// on content that may be part of it. Without its picture the panel is a plain fill.
void Notice::Build() {
  Engine::SceneObject& root = Object();
  root.AddComponent<Engine::Canvas>().SetSortingOrder(CANVAS_ORDER);
  auto& group = root.AddComponent<Engine::CanvasGroup>();
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  _group = &group;

  Engine::SceneObject& panel = UiChild("Panel", root, {0.5f, 1.0f}, PANEL_SIZE);
  _panel = panel.GetComponent<Engine::RectTransform>();
  auto& image = panel.AddComponent<Engine::Image>();
  image.SetSpriteByName(PANEL_SPRITE);
  if (!image.GetSprite()) {
    image.SetColor({1.0f, 0.965f, 0.89f, 0.95f});
  }
  image.SetRaycastTarget(false);

  // The margins count on both sides, leaving 960 by 68 for the text.
  Engine::SceneObject& text = UiChild("Text", panel, {0.5f, 0.5f}, PANEL_SIZE - TEXT_MARGINS * 2.0f);
  auto& label = text.AddComponent<Engine::Label>();
  label.SetFontSize(FONT_SIZE);
  label.SetColor(TEXT_COLOR);
  label.SetAlignment(Engine::HorizontalAlign::Center, Engine::VerticalAlign::Middle);
  label.SetRaycastTarget(false);
  _label = &label;
}

void Notice::Show(std::string text) {
  // An empty message would look like none at all, so it is refused.
  if (text.empty() || text == _text || std::find(_waiting.begin(), _waiting.end(), text) != _waiting.end()) {
    return;
  }
  _waiting.push_back(std::move(text));
}

void Notice::Update() {
  if (_text.empty()) {
    if (_waiting.empty()) {
      return;
    }
    _text = std::move(_waiting.front());
    _waiting.pop_front();
    // The frame that takes a message adds no time, so a long frame cannot swallow its fade-in.
    _seconds = 0.0f;
    _label->SetText(_text);
    _panel->Object().SetActive(true);
  } else {
    _seconds += Engine::Time::UnscaledDeltaTime();
  }
  // After 4.6 seconds the cleared text makes Place hide the panel; the next message is taken in
  // the following Update.
  if (_seconds >= 2.0f * FADE_SECONDS + SHOW_SECONDS) {
    _text.clear();
  }
  Place(_seconds);
}

// A notice fades in, waits and fades out on its own clock.
Engine::Activity Notice::UpdateActivity() const {
  return _text.empty() && _waiting.empty() ? Engine::Activity::Resting() : Engine::Activity::Moving();
}

float Notice::Opacity() const { return _group ? _group->Alpha() : 0.0f; }

float Notice::Drop() const { return _panel ? _panel->AnchoredPosition().y + TOP_MARGIN : 0.0f; }

void Notice::Place(float seconds) {
  if (_text.empty()) {
    _group->SetAlpha(0.0f);
    _panel->Object().SetActive(false);
    return;
  }
  const float total = 2.0f * FADE_SECONDS + SHOW_SECONDS;
  const float in = Smooth(seconds / FADE_SECONDS);
  // The smaller fade counts: 0.15 seconds from either end the opacity is 0.5, and in between it is
  // 1.
  _group->SetAlpha(std::min(in, Smooth((total - seconds) / FADE_SECONDS)));
  // The drop follows the fade-in alone, from y 6 down to -22, so the panel stays put while it
  // fades out.
  const float drop = Settings::Instance().ReducedMotion() ? 0.0f : DROP_PIXELS * (1.0f - in);
  _panel->SetAnchoredPosition({0.0f, -TOP_MARGIN + drop});
}
