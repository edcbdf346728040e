/*
 * Owns the tweens and sequences, moves them once a frame and reports what they need of the frames
 * to come. Killing only marks an entry; the sweep at the end of Advance is the one place that
 * removes any. Completion callbacks can therefore add or kill tweens during the pass without
 * shifting the entries still to be visited.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {

TweenRunner::TweenRunner(Runtime& runtime) : runtime_(runtime) {
  // Both lambdas hold this, so the runner must stay at its address for as long as the runtime may
  // call them.
  runtime.AddFrameHook(FrameSlot::Tweens, [this] { Advance(); });
  runtime.AddActivitySource([this] { return NextActivity(); });
}

// A sequence that is alive moves; it is not worth telling its steps apart.
Activity TweenRunner::NextActivity() const {
  const Clock& clock = runtime_.GetClock();
  Activity activity = Activity::Resting();
  for (const auto& sequence : sequences_) {
    if (sequence->Alive() && !sequence->Complete()) {
      return Activity::Moving();
    }
  }
  for (const auto& tween : tweens_) {
    activity = activity.With(tween->NextActivity(clock.UnscaledTime(), clock.TimeScale()));
  }
  return activity;
}

std::shared_ptr<Tween> TweenRunner::Add(TweenTarget target, TweenValue to, float seconds) {
  auto tween = std::make_shared<Tween>(std::move(target), to, seconds);
  tweens_.push_back(tween);
  return tween;
}

std::shared_ptr<TweenSequence> TweenRunner::AddSequence() {
  auto sequence = std::make_shared<TweenSequence>();
  sequences_.push_back(sequence);
  return sequence;
}

void TweenRunner::KillAll() {
  for (const auto& sequence : sequences_) {
    sequence->Kill();
  }
  for (const auto& tween : tweens_) {
    tween->Kill();
  }
}

void TweenRunner::KillAllOf(const SceneObject& object, bool includeChildren) {
  for (const auto& sequence : sequences_) {
    if (sequence->Involves(object, includeChildren)) {
      // The whole sequence goes, including its unfinished steps on other objects.
      sequence->Kill();
    }
  }
  for (const auto& tween : tweens_) {
    if (tween->BelongsTo(object, includeChildren)) {
      tween->Kill();
    }
  }
}

std::size_t TweenRunner::Count() const {
  // Killed entries stay in the lists until the next sweep, so the list sizes would count too many.
  const auto tweens = std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->Alive(); });
  const auto sequences =
      std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return s->Alive(); });
  return static_cast<std::size_t>(tweens + sequences);
}

void TweenRunner::Advance() {
  const Clock& clock = runtime_.GetClock();
  const auto secondsFor = [&clock](bool unscaled) { return unscaled ? clock.UnscaledDeltaTime() : clock.DeltaTime(); };
  // The count is fixed first, so tweens added by callbacks wait for the next frame. Access is by
  // index because such an addition can reallocate the vector.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Held here, so that a callback killing every tween cannot free this one under us.
    const std::shared_ptr<Tween> tween = tweens_[i];
    if (tween->sequenced || tween->OwnerInactive()) {
      continue;
    }
    if (!tween->Advance(secondsFor(tween->unscaledTime))) {
      // A tween that completed without being kept still reads as alive; the kill lets the sweep
      // find it.
      tween->Kill();
    }
  }
  // Counted after the tweens have run, so a sequence made in a tween's callback already moves in
  // this frame.
  const std::size_t sequenceCount = sequences_.size();
  for (std::size_t i = 0; i < sequenceCount; ++i) {
    const std::shared_ptr<TweenSequence> sequence = sequences_[i];
    if (sequence->Alive() && !sequence->Advance(secondsFor(sequence->unscaledTime))) {
      sequence->Kill();
    }
  }
  std::erase_if(sequences_, [](const auto& sequence) { return !sequence->Alive(); });
  std::erase_if(tweens_, [](const auto& tween) { return !tween->Alive(); });
}

}  // namespace Engine
