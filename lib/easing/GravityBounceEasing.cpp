/*
 * Models a ball bouncing under constant gravity, with the whole motion scaled to last one unit of
 * time. The constructor settles the bounce count and elasticity, then works out each arc's share
 * of the time, its height and its launch speed. Easing finds the arc that holds the current moment
 * and evaluates its parabola. The curve ends at 0, on the ground.
 */
#include "lib/easing/GravityBounceEasing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "lib/PlainNumber.h"

namespace Lib::Easing {
namespace {

// ln(EPSILON) in single precision.
constexpr float LN_EPSILON = -6.9077554f;

}  // namespace

GravityBounceEasing::GravityBounceEasing(int bounces, float elasticity, bool halveFirstBounce) {
  int n = bounces;
  float e = elasticity;
  // With no bounce count, an elasticity of exactly 0 describes no curve either.
  if (n <= 0 && e <= 0.0f) {
    Engine::Log::Warning("Invalid parameters (aBounces = " + std::to_string(n) + ", aElasticity = " +
                         PlainNumber(e) + ")");
    return;
  }
  if (n > 0 && e < 0.0f) {
    // Solves e^n = EPSILON, so the height would reach EPSILON just after the last bounce.
    e = std::pow(EPSILON, 1.0f / static_cast<float>(n));
  } else if (n <= 0) {
    if (e >= 1.0f) {
      Engine::Log::Warning("Elasticity must be less than 1");
      return;
    }
    // Below EPSILON the formula gives no bounce at all, yet the fall itself is one arc.
    n = std::clamp(static_cast<int>(std::floor(LN_EPSILON / std::log(e))), 1, BOUNCES_MAX);
  }

  std::vector<float> durations(static_cast<std::size_t>(n));
  std::vector<float> heights(static_cast<std::size_t>(n));
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    heights[at] = std::pow(e, static_cast<float>(i));
    // Only the ratios survive the division by the sum below: a quarter of the height takes half
    // the time.
    durations[at] = 2.0f * std::sqrt(2.0f * heights[at] / EPSILON);
    if (i == 0 && halveFirstBounce) {
      // A halved first arc keeps only the fall, starting from height 1.
      durations[at] *= 0.5f;
    }
    sum += durations[at];
  }
  for (float& duration : durations) {
    duration /= sum;
  }

  // The first arc fixes the acceleration: a fall from height 1 takes t1.
  const float t1 = halveFirstBounce ? durations[0] : durations[0] / 2.0f;
  // Follows from 1 = g * t1^2 / 2. Two full bounces at elasticity 0.25 last 2/3 and 1/3, so t1 =
  // 1/3 and g = 18.
  const float g = 2.0f / (t1 * t1);
  std::vector<float> velocities(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Gravity uses up this speed in half the arc, so each full arc lands at 0 as its share ends.
    // With g = 18 the speeds are 6 and 3, peaking at 1 and 0.25.
    velocities[at] = (i == 0 && halveFirstBounce) ? 0.0f : durations[at] * 0.5f * g;
  }

  _bounces = n;
  _halveFirstBounce = halveFirstBounce;
  _bounceDuration = std::move(durations);
  _bounceHeight = std::move(heights);
  _bounceVelocity = std::move(velocities);
  _acceleration = -g;
}

float GravityBounceEasing::Easing(float time, float duration, float, float) const {
  if (_bounces <= 0) {
    return 0.0f;
  }
  const float u = time / duration;
  float start = 0.0f;
  for (int i = 0; i < _bounces; ++i) {
    const float share = _bounceDuration[static_cast<std::size_t>(i)];
    if (u <= start + share) {
      const float tau = u - start;
      if (i == 0 && _halveFirstBounce) {
        return 1.0f + 0.5f * _acceleration * tau * tau;
      }
      return tau * (_bounceVelocity[static_cast<std::size_t>(i)] + 0.5f * _acceleration * tau);
    }
    start += share;
  }
  // Reached once u passes the summed shares, by late time or rounding; the ball stays down.
  return 0.0f;
}

}  // namespace Lib::Easing
