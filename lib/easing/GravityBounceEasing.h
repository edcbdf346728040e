// A bouncing ball as an easing curve: a fall onto the tween's start value (or a throw up
// from it) followed by ever lower bounces. The curve is worked out once, in the
// constructor; Easing only looks it up. Either the number of bounces or the elasticity
// (each bounce's height over the previous one's) may be left to be derived from the other:
// pass a negative elasticity or a bounce count of 0.
#pragma once

#include <vector>

namespace Lib::Easing {

class GravityBounceEasing {
 public:
  static constexpr float EPSILON = 0.001f;
  static constexpr int BOUNCES_MAX = 10;

  GravityBounceEasing(int bounces, float elasticity, bool halveFirstBounce);

  // The curve; the last two settings are not used. 0 everywhere for invalid parameters.
  float Easing(float time, float duration, float overshootOrAmplitude, float period) const;
  float operator()(float time, float duration, float overshootOrAmplitude, float period) const {
    return Easing(time, duration, overshootOrAmplitude, period);
  }

  int Bounces() const { return _bounces; }
  float Acceleration() const { return _acceleration; }
  bool HalveFirstBounce() const { return _halveFirstBounce; }
  const std::vector<float>& BounceDurations() const { return _bounceDuration; }
  const std::vector<float>& BounceHeights() const { return _bounceHeight; }
  const std::vector<float>& BounceVelocities() const { return _bounceVelocity; }

 private:
  int _bounces = 0;
  float _acceleration = 0.0f;
  bool _halveFirstBounce = false;
  std::vector<float> _bounceDuration;
  std::vector<float> _bounceHeight;
  std::vector<float> _bounceVelocity;
};

}  // namespace Lib::Easing
