// Ease curves of the tween core. A curve maps the time into a tween to its progress:
// 0 is the start value, 1 the target; values outside [0, 1] overshoot. A custom curve gets
// (time, duration, amplitude, period), the last two being the tween's curve settings.
#pragma once

#include <functional>

namespace Engine {

using EaseFunction = std::function<float(float time, float duration, float amplitude, float period)>;

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,   // amplitude: overshoot
  OutBack,  // amplitude: overshoot
  OutElastic,  // amplitude (at least 1) and period (in seconds; 0 picks 0.3 of the duration)
  OutBounce,
};

// The settings a tween passes to its curve unless it is given its own.
inline constexpr float DEFAULT_EASE_AMPLITUDE = 1.70158f;
inline constexpr float DEFAULT_EASE_PERIOD = 0.0f;

float Evaluate(Ease ease, float time, float duration, float amplitude, float period);

}  // namespace Engine
