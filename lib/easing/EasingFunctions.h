// The game's own easing curves, in the shape the tweens take as a custom curve:
// f(time, duration, overshootOrAmplitude, period) -> progress, 0 at the tween's start value
// and 1 at its end value (values outside [0, 1] overshoot). Curves that ignore the last two
// settings still take them, so that every curve fits the same slot.
#pragma once

namespace Lib::Easing {

using EasingFunction = float (*)(float time, float duration, float overshootOrAmplitude, float period);

inline constexpr float PI = 3.1415927f;

struct EasingFunctions {
  // sin(2 pi u period1) * cos(2 pi u period2): wiggling decorations and world icons.
  static float Wiggle(float time, float duration, float period1, float period2);
  // A damped wobble: sin(2 pi u period) * exp(-u decayStrength).
  static float SinWithExpDecay(float time, float duration, float decayStrength, float period);
  // Pop-in: 3u - 2u^2, up to 1.125 at u = 0.75, ending at 1.
  static float Pop5(float time, float duration, float overshoot, float period);
  // Pop-out: dips to -0.125 at u = 0.25, ending at 1.
  static float Pop5rev(float time, float duration, float overshoot, float period);
  static float Sin(float time, float duration, float overshoot, float period);
  static float Cos(float time, float duration, float overshoot, float period);
  static float HalfSin(float time, float duration, float overshoot, float period);
  static float SinWithPeriod(float time, float duration, float overshoot, float period);
  // Peaks at 1.1 and settles at 1.
  static float ParabolicOvershoot10In(float time, float duration, float overshoot, float period);
  // Dips to -0.1 and ends at 1.
  static float ParabolicOvershoot10Out(float time, float duration, float overshoot, float period);
};

}  // namespace Lib::Easing
