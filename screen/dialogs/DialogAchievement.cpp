/*
 * Fills the pop-up from the achievement definitions and slides it in. The tween drives elapsed
 * seconds rather than a position, and PlaceAt turns those into x through the bounce curve. The
 * time of showing, taken in OnEnable and again in SlideIn, decides when a press may close it.
 */
#include "screen/dialogs/DialogAchievement.h"

#include <algorithm>

#include "achievements/AchievementDefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

DialogAchievement::DialogAchievement() : _achievementEasing(2, 0.15f, true) {}

void DialogAchievement::OnBind() {
  if (Engine::SceneObject* picture = Object().FindChild("Picture")) {
    _image = picture->GetComponent<Engine::Image>();
  }
  if (Engine::SceneObject* text = Object().FindChild("Text")) {
    _text = text->GetComponent<Engine::Label>();
  }
  _rect = Object().GetComponent<Engine::RectTransform>();
  _defs = Object().GetComponentInChildren<AchievementDefs>(true);
  // Definitions already under the dialog are used first; the template is instantiated only when
  // there are none.
  if (!_defs) {
    if (Engine::SceneObject* defs = Engine::Templates::Instantiate(AchievementDefs::PREFAB, &Object())) {
      _defs = defs->GetComponent<AchievementDefs>();
    }
  }
}

void DialogAchievement::OnEnable() { _enableTime = Now(); }

void DialogAchievement::SetAchievement(int index) {
  Bind();
  if (const AchievementDefs* defs = _defs.Get()) {
    const AchievementDef& def = defs->GetDef(index);
    if (Engine::Image* image = _image.Get()) {
      image->SetSprite(Engine::Sprites::Get(def.image));
    }
    if (Engine::Label* text = _text.Get()) {
      text->SetText(def.GetText());
    }
  }
  // Rearmed even when no definitions were found, so the pop-up can still be closed.
  Rearm();
}

float DialogAchievement::CanvasWidth() const {
  // The search starts at the dialog itself and takes the nearest canvas above it.
  for (const Engine::SceneObject* object = &Object(); object != nullptr; object = object->Parent()) {
    if (const auto* canvas = object->GetComponent<Engine::Canvas>()) {
      return canvas->Size().x;
    }
  }
  return Engine::Canvas::REFERENCE_WIDTH;
}

float DialogAchievement::SlideX(float seconds) const {
  // Times outside the slide hold its ends: 1.4 s counts as 1 s, and a negative time as 0.
  const float time = std::clamp(seconds, 0.0f, SLIDE_TIME);
  return CanvasWidth() * _achievementEasing.Easing(time, SLIDE_TIME, 0.0f, 0.0f);
}

void DialogAchievement::PlaceAt(float seconds) {
  _slideSeconds = seconds;
  if (Engine::RectTransform* rect = _rect.Get()) {
    rect->SetAnchoredPosition({SlideX(seconds), rect->AnchoredPosition().y});
  }
}

void DialogAchievement::SlideIn() {
  Bind();
  // An earlier slide would go on writing the same seconds and fight the new one.
  _slide.Kill();
  _enableTime = Now();
  // Resets _slideSeconds to 0, which the tween's getter reports as its start.
  PlaceAt(0.0f);
  Engine::TweenTarget target;
  target.life = Life();
  target.owner = &Object();
  target.get = [this] { return Engine::TweenValue{_slideSeconds, 0.0f, 0.0f}; };
  target.set = [this](const Engine::TweenValue& value) { PlaceAt(value[0]); };
  _slide = Engine::Tweens::Custom(std::move(target), {SLIDE_TIME, 0.0f, 0.0f}, SLIDE_TIME);
  _slide.SetUnscaledTime(UnscaledTime());
}

// Replaces the base flag, so SetReadyForPress has no effect here. Shown at 10 s, it refuses a
// press at 11 s and takes one at 11.1 s.
bool DialogAchievement::ReadyForPress() const { return Now() - _enableTime > CLOSE_DELAY; }
