/*
 * Computes each curve from the elapsed fraction u = time / duration, without clamping it. The
 * duration must not be zero, and the functions keep no state between calls.
 */
#include "lib/easing/EasingFunctions.h"

#include <cmath>

namespace Lib::Easing {

float EasingFunctions::Wiggle(float time, float duration, float period1, float period2) {
  const float u = time / duration;
  return std::sin(2.0f * PI * u * period1) * std::cos(2.0f * PI * u * period2);
}

float EasingFunctions::SinWithExpDecay(float time, float duration, float decayStrength, float period) {
  const float u = time / duration;
  // The envelope falls to exp(-decayStrength) at the end, so a strength of 3 leaves about 5% of
  // the swing.
  return std::sin(2.0f * PI * u * period) * std::exp(-u * decayStrength);
}

float EasingFunctions::Pop5(float time, float duration, float, float) {
  const float u = time / duration;
  return 3.0f * u - 2.0f * u * u;
}

float EasingFunctions::Pop5rev(float time, float duration, float, float) {
  // Here w is the time left, which makes this 1 minus Pop5 run backwards: at u = 0.25, w = 0.75
  // and the result is 1 - 1.125.
  const float w = (duration - time) / duration;
  return 1.0f - 3.0f * w + 2.0f * w * w;
}

float EasingFunctions::Sin(float time, float duration, float, float) {
  return std::sin(2.0f * PI * (time / duration));
}

float EasingFunctions::Cos(float time, float duration, float, float) {
  return std::cos(2.0f * PI * (time / duration));
}

float EasingFunctions::HalfSin(float time, float duration, float, float) {
  return std::sin(PI * (time / duration));
}

float EasingFunctions::SinWithPeriod(float time, float duration, float, float period) {
  return std::sin(2.0f * PI * (time / duration) * period);
}

float EasingFunctions::ParabolicOvershoot10In(float time, float duration, float, float) {
  const float s = std::sin(time / duration * PI * 0.5f);
  // The peak comes at s = 2.8633 / 3.7266, about 0.77, which the sine reaches at about 56% of the
  // duration.
  return 2.8633f * s - 1.8633f * s * s;
}

float EasingFunctions::ParabolicOvershoot10Out(float time, float duration, float, float) {
  const float u = time / duration;
  return 1.8633f * u * u - 0.8633f * u;
}

}  // namespace Lib::Easing
