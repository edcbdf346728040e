// One tween: drives up to three floats of a target (a scale, a position, a pivot, a
// rotation) from a start value to a target value over a duration, after a delay, through an
// ease curve, for one or more loops. Its value is start + (target - start) * ease.
// Tweens are owned by the runtime's TweenRunner and reached through a TweenHandle.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {

using TweenValue = std::array<float, 3>;

struct TweenTarget {
  WeakLifeToken life;  // the tween dies when this expires
  std::function<TweenValue()> get;
  std::function<void(const TweenValue&)> set;
};

class Tween {
 public:
  Tween(TweenTarget target, TweenValue to, float seconds);

  // Moves the tween on by seconds of its clock; false once it should be discarded.
  bool Advance(float seconds);

  void Restart(float delay);
  void Rewind();
  void Kill() { killed_ = true; }
  // Records the start value now instead of when the delay is over.
  void Initialise();
  // Swaps start and target: the tween runs from the given value to the current one,
  // which it takes at once.
  void MakeFrom();

  bool TargetAlive() const { return !target_.life.expired(); }
  bool Alive() const { return !killed_ && TargetAlive(); }

  float delay = 0.0f;
  int loops = 1;  // -1: forever
  bool kept = false;
  bool paused = false;
  bool unscaledTime = false;
  Ease ease = Ease::Linear;
  EaseFunction customEase;
  float amplitude = DEFAULT_EASE_AMPLITUDE;
  float period = DEFAULT_EASE_PERIOD;
  std::function<void()> onComplete;

  float Duration() const { return duration_; }
  float Elapsed() const { return static_cast<float>(elapsed_); }
  int CompletedLoops() const { return completedLoops_; }
  bool Complete() const { return complete_; }
  bool Started() const { return started_; }

 private:
  float Progress(float time) const;
  void Apply(float time);

  TweenTarget target_;
  TweenValue start_{};
  TweenValue end_;
  float duration_;
  double delayElapsed_ = 0.0;
  double elapsed_ = 0.0;
  int completedLoops_ = 0;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool fromMode_ = false;
};

}  // namespace Engine
