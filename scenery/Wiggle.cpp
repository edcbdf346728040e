#include "scenery/Wiggle.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "lib/easing/EasingFunctions.h"
#include "lib/utils/Yielders.h"
#include "progress/Settings.h"

void Wiggle::Configure(const nlohmann::json& json) {
  Engine::ConfigFields fields(json, "Wiggle", Object());
  fields.Bool("runOnStart", [this](bool value) { runOnStart = value; });
  fields.Float("startUpDelay", [this](float value) { startUpDelay = value; });
  fields.Float("offsetX", [this](float value) { offsetX = value; });
  fields.Float("durationX", [this](float value) { durationX = value; });
  fields.Vector2("periodsX", [this](Engine::Vec2 value) { periodsX = value; });
  fields.Float("offsetY", [this](float value) { offsetY = value; });
  fields.Float("durationY", [this](float value) { durationY = value; });
  fields.Vector2("periodsY", [this](Engine::Vec2 value) { periodsY = value; });
}

void Wiggle::Start() {
  // With runOnStart off nothing moves until SetupCo is started from elsewhere.
  if (runOnStart) {
    StartRoutine(SetupCo());
  }
}

Engine::Routine Wiggle::SetupCo() {
  co_await Lib::Utils::Yielders::GetWaitForSeconds(startUpDelay);
  auto* rect = Object().GetComponent<Engine::RectTransform>();
  if (rect == nullptr) {
    Engine::Log::Warning("Wiggle on \"" + Object().Name() + "\" needs a RectTransform; it stays still.");
    co_return;
  }
  _rect = rect;
  // Read after the delay, so a position set in the meantime becomes the centre of the wobble.
  _start = rect->AnchoredPosition();
  if (!Settings::Instance().ReducedMotion()) {
    StartWobble();
  }
}

void Wiggle::Update() {
  // Empty until SetupCo has finished its wait, and for good when there is no RectTransform;
  // StartWobble and StandStill both rely on this check.
  if (!_rect) {
    return;
  }
  const bool still = Settings::Instance().ReducedMotion();
  if (still && _wobbling) {
    StandStill();
  } else if (!still && !_wobbling) {
    StartWobble();
  }
}

// The wobble is the tweens'; the switch to and from reduced motion comes with input.
Engine::Activity Wiggle::UpdateActivity() const { return Engine::Activity::Resting(); }

// The curve sin(2 pi u a) cos(2 pi u b) over a cycle of d seconds moves at most
// 2 pi (a + b) / d of its amplitude a second: a frame per pixel of that is smooth.
float Wiggle::DriftSeconds(float offset, float duration, Engine::Vec2 periods) {
  constexpr float TWO_PI = 6.2831853f;
  const float speed = std::abs(offset) * TWO_PI * (std::abs(periods.x) + std::abs(periods.y)) / duration;
  return speed <= DRIFT_SPEED ? static_cast<float>(Engine::Activity::DriftingAt(speed).DriftSeconds()) : 0.0f;
}

void Wiggle::StartWobble() {
  Engine::RectTransform& rect = *_rect;
  _wobbling = true;
  // A cycle of no length has no curve to follow (the curve divides by the duration).
  if (durationX > 0.0f) {
    _wobbleX = Engine::Tweens::AnchoredPositionX(rect, _start.x + offsetX, durationX)
                   .SetLoops(-1)
                   .SetEase(Lib::Easing::EasingFunctions::Wiggle)
                   .SetEaseSettings(periodsX.x, periodsX.y)
                   .SetDrift(DriftSeconds(offsetX, durationX, periodsX));
  }
  if (durationY > 0.0f) {
    _wobbleY = Engine::Tweens::AnchoredPositionY(rect, _start.y + offsetY, durationY)
                   .SetLoops(-1)
                   .SetEase(Lib::Easing::EasingFunctions::Wiggle)
                   .SetEaseSettings(periodsY.x, periodsY.y)
                   .SetDrift(DriftSeconds(offsetY, durationY, periodsY));
  }
}

void Wiggle::StandStill() {
  _wobbling = false;
  // The tweens are stopped before the position is restored, so they cannot move the element off it
  // again.
  _wobbleX.Kill();
  _wobbleY.Kill();
  _rect->SetAnchoredPosition(_start);
}
