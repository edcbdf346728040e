// One tween: drives up to three floats of a target (a scale, a position, a pivot, a
// rotation) from a start value to a target value over a duration, after a delay, through an
// ease curve, for one or more loops. Its value is start + (target - start) * ease.
// Tweens are owned by the runtime's TweenRunner and reached through a TweenHandle.
// A tween follows its owner object: it stands still while the owner is inactive in the
// hierarchy (see Tweens.h).
#pragma once

#include <array>
#include <functional>

#include "engine/core/Activity.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {

class SceneObject;

using TweenValue = std::array<float, 3>;

struct TweenTarget {
  WeakLifeToken life;  // the tween dies when this expires
  std::function<TweenValue()> get;
  std::function<void(const TweenValue&)> set;
  // The object the tween belongs to, if any: it stands still while the owner is inactive in
  // the hierarchy, and KillAllOf finds it by its owner. It is read only while life holds,
  // so life must end no later than the owner does (the owner's life, or a component's).
  const SceneObject* owner = nullptr;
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
  // The owner is switched off: the tween waits with it.
  bool OwnerInactive() const;
  // Belongs to the owner or, with includeChildren, to an object below it.
  bool BelongsTo(const SceneObject& object, bool includeChildren) const;

  // What the tween needs of the frames to come (core/Activity.h), on a clock that stands at
  // unscaledNow with game time running timeScale times as fast.
  Activity NextActivity(double unscaledNow, float timeScale) const;

  float delay = 0.0f;
  int loops = 1;  // -1: forever
  // Above 0: moves so slowly that a frame every driftSeconds shows it as smoothly as every
  // refresh would (a slow bob of a few pixels), and the window loop may draw it so.
  float driftSeconds = 0.0f;
  bool kept = false;
  bool paused = false;
  bool unscaledTime = false;
  bool sequenced = false;  // a step of a sequence, which moves it instead of the runner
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
  // Seconds of the last Advance left over after the tween completed in it.
  float Overflow() const { return static_cast<float>(overflow_); }

 private:
  float Progress(float time) const;
  void Apply(float time);

  TweenTarget target_;
  TweenValue start_{};
  TweenValue end_;
  float duration_;
  double delayElapsed_ = 0.0;
  double elapsed_ = 0.0;
  double overflow_ = 0.0;
  int completedLoops_ = 0;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool fromMode_ = false;
};

}  // namespace Engine
