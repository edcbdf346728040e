// Makes a user-interface element wobble endlessly around the place it has when the wobble
// starts, one looping tween per axis along the Wiggle ease curve. With reduced motion it
// rests at that place, and wobbles again once reduced motion is switched off.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {
class RectTransform;
}

class Wiggle : public Engine::Component {
 public:
  // Reference pixels a second up to which the wobble may be drawn a frame per pixel of it
  // (engine/core/Activity.h); faster, every refresh.
  static constexpr float DRIFT_SPEED = 30.0f;
  // The seconds between the frames a wobble needs; 0 when it needs every refresh.
  static float DriftSeconds(float offset, float duration, Engine::Vec2 periods);

  bool runOnStart = true;
  float startUpDelay = 0.0f;
  // Amplitude scales, in anchored-position units.
  float offsetX = 10.0f;
  // Seconds of one cycle.
  float durationX = 1.0f;
  // The two period counts of the curve.
  Engine::Vec2 periodsX{1.0f, 1.0f};
  float offsetY = 10.0f;
  float durationY = 1.0f;
  Engine::Vec2 periodsY{1.0f, 1.0f};

  // Waits startUpDelay seconds, then starts the wobble (unless motion is reduced); all of
  // the element's motion starts here.
  Engine::Routine SetupCo();
  bool Wobbling() const { return _wobbling; }

  // Members: the fields above, by name.
  void Configure(const nlohmann::json& json);

 protected:
  void Start() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  void StartWobble();
  void StandStill();

  Engine::Ref<Engine::RectTransform> _rect;
  Engine::Vec2 _start{};
  bool _wobbling = false;
  Engine::TweenHandle _wobbleX;
  Engine::TweenHandle _wobbleY;
};
