/*
 * Computes the progress of the built-in curves. The time is divided by the duration to give u,
 * from 0 to 1 over the tween, and each curve is a closed formula of u; the elastic and bounce
 * curves have helpers of their own. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four arcs of one parabola, each shifted to start where the last one ended at 1. Their low points
// rise from 0 through 0.75 and 0.9375 to 0.984375.
float OutBounce(float u) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (u < 1.0f / d) {
    return n * u * u;
  }
  if (u < 2.0f / d) {
    u -= 1.5f / d;
    return n * u * u + 0.75f;
  }
  if (u < 2.5f / d) {
    u -= 2.25f / d;
    return n * u * u + 0.9375f;
  }
  u -= 2.625f / d;
  return n * u * u + 0.984375f;
}

float OutElastic(float u, float duration, float amplitude, float period) {
  // The ends are pinned, since the decaying wave has not quite died out at u = 1.
  if (u <= 0.0f || u >= 1.0f) {
    return u <= 0.0f ? 0.0f : 1.0f;
  }
  // Turns seconds into a share of the duration: 0.15 s of 0.5 s is 0.3.
  const float p = period > 0.0f && duration > 0.0f ? period / duration : 0.3f;
  float a = amplitude;
  float s = 0.0f;
  // Below 1 the arcsine would have no real value. The shift s makes the wave start at -1, so the
  // curve starts at 0.
  if (a < 1.0f) {
    a = 1.0f;
    s = p / 4.0f;
  } else {
    s = p / (2.0f * kPi) * std::asin(1.0f / a);
  }
  return a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p) + 1.0f;
}

}  // namespace

float Evaluate(Ease ease, float time, float duration, float amplitude, float period) {
  if (duration <= 0.0f) {
    return 1.0f;
  }
  const float u = time / duration;
  switch (ease) {
    case Ease::Linear: return u;
    case Ease::InQuad: return u * u;
    case Ease::OutQuad: return u * (2.0f - u);
    case Ease::InOutQuad: return u < 0.5f ? 2.0f * u * u : -1.0f + (4.0f - 2.0f * u) * u;
    case Ease::InCubic: return u * u * u;
    case Ease::OutCubic: {
      const float v = u - 1.0f;
      return v * v * v + 1.0f;
    }
    case Ease::InOutCubic: {
      if (u < 0.5f) {
        return 4.0f * u * u * u;
      }
      const float v = 2.0f * u - 2.0f;
      return 0.5f * v * v * v + 1.0f;
    }
    case Ease::InSine: return 1.0f - std::cos(u * kPi / 2.0f);
    case Ease::OutSine: return std::sin(u * kPi / 2.0f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * u) - 1.0f);
    // Dips below 0 until u passes amplitude / (amplitude + 1), about 0.63 at the default.
    case Ease::InBack: return u * u * ((amplitude + 1.0f) * u - amplitude);
    case Ease::OutBack: {
      const float v = u - 1.0f;
      return v * v * ((amplitude + 1.0f) * v + amplitude) + 1.0f;
    }
    case Ease::OutElastic: return OutElastic(u, duration, amplitude, period);
    case Ease::OutBounce: return OutBounce(u);
  }
  return u;
}

}  // namespace Engine
