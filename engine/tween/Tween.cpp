/*
 * Carries a tween's clock through its delay and loops and writes the eased value to its target.
 * Advance spends the delay first, has Initialise record the start value, wraps whole loops and
 * hands the time within the loop to Apply, which asks Progress for the curve. NextActivity reads
 * the same state without changing it, to tell which frames the tween needs.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/SceneObject.h"

namespace Engine {
namespace {

// Frame times add up in float; a tween of 0.3 s must end in the 18th frame at 60 Hz.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

Tween::Tween(TweenTarget target, TweenValue to, float seconds)
    : target_(std::move(target)), end_(to), duration_(seconds < 0.0f ? 0.0f : seconds) {}

float Tween::Progress(float time) const {
  // Without a duration the tween is at its target at once, and no curve is ever called with a
  // duration of zero.
  if (duration_ <= 0.0f) {
    return 1.0f;
  }
  if (customEase) {
    return customEase(time, duration_, amplitude, period);
  }
  return Evaluate(ease, time, duration_, amplitude, period);
}

void Tween::Apply(float time) {
  if (!TargetAlive()) {
    return;
  }
  const float progress = Progress(time);
  TweenValue value;
  for (std::size_t i = 0; i < value.size(); ++i) {
    value[i] = start_[i] + (end_[i] - start_[i]) * progress;
  }
  target_.set(value);
}

void Tween::Initialise() {
  if (!started_ && TargetAlive()) {
    start_ = target_.get();
    started_ = true;
  }
}

void Tween::MakeFrom() {
  if (fromMode_ || !TargetAlive()) {
    return;
  }
  // A second call must not swap the ends back. Setting started_ keeps Initialise from overwriting
  // the swapped start value when the delay is over.
  fromMode_ = true;
  start_ = end_;
  end_ = target_.get();
  started_ = true;
  target_.set(start_);
}

bool Tween::OwnerInactive() const {
  return TargetAlive() && target_.owner != nullptr && !target_.owner->ActiveInHierarchy();
}

bool Tween::BelongsTo(const SceneObject& object, bool includeChildren) const {
  const SceneObject* owner = TargetAlive() ? target_.owner : nullptr;
  return owner != nullptr && (owner == &object || (includeChildren && owner->IsDescendantOf(object)));
}

Activity Tween::NextActivity(double unscaledNow, float timeScale) const {
  if (!Alive() || paused || complete_ || sequenced || OwnerInactive()) {
    return Activity::Resting();
  }
  const double waiting = delay - delayElapsed_;
  if (waiting > kTimeTolerance) {
    // A delay with 0.6 s left at a time scale of 0.5 ends 1.2 s later on the unscaled clock.
    const double rate = unscaledTime ? 1.0 : static_cast<double>(timeScale);
    return rate > 0.0 ? Activity::Until(unscaledNow + waiting / rate) : Activity::Resting();
  }
  if (!unscaledTime && timeScale <= 0.0f) {
    return Activity::Resting();
  }
  return driftSeconds > 0.0f ? Activity::Drifting(driftSeconds) : Activity::Moving();
}

bool Tween::Advance(float seconds) {
  if (!Alive()) {
    return false;
  }
  if (paused || complete_) {
    return true;
  }
  double time = seconds;
  if (delayElapsed_ + kTimeTolerance < delay) {
    delayElapsed_ += time;
    if (delayElapsed_ + kTimeTolerance < delay) {
      return true;
    }
    // The part of the frame after the delay already counts.
    time = delayElapsed_ - delay;
    // The tolerance can end the delay a hair early, which would leave a tiny negative time here.
    if (time < 0.0) {
      time = 0.0;
    }
  }
  Initialise();
  elapsed_ += time;
  const bool forever = loops < 0;
  if (duration_ > 0.0f) {
    // The last loop is not wrapped, so its end counts as completion: 3 loops of 1 s given 3.5 s
    // wrap twice, leaving 1.5 s, of which 0.5 s becomes the overflow.
    while (elapsed_ + kTimeTolerance >= duration_ && (forever || completedLoops_ + 1 < loops)) {
      elapsed_ -= duration_;
      ++completedLoops_;
    }
  }
  if (forever || elapsed_ + kTimeTolerance < duration_) {
    Apply(static_cast<float>(elapsed_ < duration_ ? elapsed_ : duration_));
    return Alive();
  }
  overflow_ = elapsed_ > duration_ ? elapsed_ - duration_ : 0.0;
  elapsed_ = duration_;
  Apply(duration_);
  ++completedLoops_;
  complete_ = true;
  if (onComplete) {
    // The callback may restart this tween; copied, since it may also replace itself.
    const auto callback = onComplete;
    callback();
  }
  // A restart from the callback clears complete_, so the tween lives on even when it is not kept.
  return Alive() && (!complete_ || kept);
}

void Tween::Restart(float newDelay) {
  delay = newDelay < 0.0f ? 0.0f : newDelay;
  delayElapsed_ = 0.0;
  elapsed_ = 0.0;
  overflow_ = 0.0;
  completedLoops_ = 0;
  complete_ = false;
  paused = false;
  // Before the first start there is no recorded start value to write back.
  if (started_) {
    Apply(0.0f);
  }
}

void Tween::Rewind() {
  Restart(delay);
  paused = true;
}

}  // namespace Engine
