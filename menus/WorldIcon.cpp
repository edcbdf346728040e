/*
 * Finds the icon's parts once in Awake, then shows the star count and runs the shake. The shake is
 * held in one number, _shakeTime: Shake() sets it to 0, Update() advances it and moves the icon,
 * and a negative value means still. UpdateActivity() reads the same number, so the icon reports
 * itself as moving only during a shake.
 */
#include "menus/WorldIcon.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeLayout.h"

namespace {

constexpr const char* STARS_TEXT = "levels.world_stars";

}  // namespace

void WorldIcon::Awake() {
  _rect = Object().GetComponent<Engine::RectTransform>();
  _image = Object().GetComponent<Engine::Image>();
  _button = Object().GetComponent<Engine::Button>();
  _layout = Object().GetComponent<Engine::ShapeLayout>();
  if (Engine::RectTransform* rect = _rect.Get()) {
    // Used only where the icon has no ShapeLayout; otherwise the layout's home position counts.
    _savePosition = rect->AnchoredPosition();
  }
  Engine::SceneObject* count = Object().FindChild("Stars/Count");
  _count = count != nullptr ? count->GetComponent<Engine::Label>() : nullptr;
  _star = Object().FindChild("Stars/Star");
  _lock = Object().FindChild("Stars/Lock");
}

void WorldIcon::ShowStars(int won, int total, bool open) {
  if (Engine::Label* count = _count.Get()) {
    count->SetText(Engine::Localization::Format(STARS_TEXT, {std::to_string(won), std::to_string(total)}));
  }
  // Star and lock share the badge and exclude each other; the count is written in either case.
  if (Engine::SceneObject* star = _star.Get()) {
    star->SetActive(open);
  }
  if (Engine::SceneObject* lock = _lock.Get()) {
    lock->SetActive(!open);
  }
}

// A call during a shake starts it again at full strength.
void WorldIcon::Shake() { _shakeTime = 0.0f; }

// Side to side, dying away, and back at its place at the end.
void WorldIcon::Update() {
  Engine::RectTransform* rect = _rect.Get();
  if (!Shaking() || rect == nullptr) {
    return;
  }
  _shakeTime += Engine::Time::DeltaTime();
  if (_shakeTime >= SHAKE_TIME) {
    _shakeTime = -1.0f;
    // Set outright, as the last swing would otherwise leave the icon slightly off its place.
    rect->SetAnchoredPosition(SavedPosition());
    return;
  }
  // The swing starts at zero, so there is no jump. Its first peak comes after a quarter of a
  // swing, 1/28 s, where fade is about 0.92 and the icon stands about 11 pixels to the side; 0.45
  // s holds 3.15 swings.
  const float fade = 1.0f - _shakeTime / SHAKE_TIME;
  const float swing = std::sin(2.0f * std::numbers::pi_v<float> * SHAKE_RATE * _shakeTime);
  rect->SetAnchoredPosition(SavedPosition() + Engine::Vec2{SHAKE_PIXELS * fade * swing, 0.0f});
}

Engine::Vec2 WorldIcon::SavedPosition() const {
  const Engine::ShapeLayout* layout = _layout.Get();
  return layout != nullptr ? layout->HomePosition() : _savePosition;
}

Engine::Activity WorldIcon::UpdateActivity() const {
  return Shaking() ? Engine::Activity::Moving() : Engine::Activity::Resting();
}
