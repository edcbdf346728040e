/*
 * Runs its steps from the front, with current_ as the index of the step in progress. Advance()
 * passes the time a finished step left unused to the next one, and stops at a paused, unfinished
 * or dead step. Pauses and callbacks are ordinary tweens with an empty target, so one loop handles
 * them all.
 */
#include "engine/tween/TweenSequence.h"

#include <utility>

namespace Engine {
namespace {

// Pauses and callbacks are tweens of nothing, alive as long as the sequence keeps them.
std::shared_ptr<Tween> EmptyStep(float seconds) {
  static const LifeToken always = std::make_shared<const bool>(true);
  auto step = std::make_shared<Tween>(TweenTarget{always, [] { return TweenValue{}; }, [](const TweenValue&) {}},
                                      TweenValue{}, seconds);
  step->sequenced = true;
  return step;
}

}  // namespace

void TweenSequence::Append(std::shared_ptr<Tween> step) {
  step->sequenced = true;
  steps_.push_back(std::move(step));
}

void TweenSequence::AppendInterval(float seconds) { steps_.push_back(EmptyStep(seconds)); }

void TweenSequence::AppendCallback(std::function<void()> callback) {
  auto step = EmptyStep(0.0f);
  step->onComplete = std::move(callback);
  steps_.push_back(std::move(step));
}

bool TweenSequence::Advance(float seconds) {
  float left = seconds;
  while (!killed_ && current_ < steps_.size()) {
    Tween& step = *steps_[current_];
    if (step.OwnerInactive()) {
      return true;
    }
    step.Advance(left);
    if (killed_) {
      return false;  // the step's callback killed the sequence
    }
    if (!step.Complete()) {
      if (!step.Alive()) {
        Kill();
        return false;
      }
      return true;
    }
    // If a frame of 0.10 s finds 0.04 s of this step to go, the next step gets 0.06 s.
    left = step.Overflow();
    if (step.kept) {
      step.sequenced = false;  // the runner has it again, ready for a restart
    } else {
      step.Kill();
    }
    ++current_;
  }
  if (killed_) {
    return false;
  }
  complete_ = true;
  // Set before the callback runs, so that it sees a finished sequence. The callback is moved out
  // first, so assigning onComplete inside it cannot destroy the function being run.
  killed_ = true;
  if (onComplete) {
    const auto callback = std::move(onComplete);
    callback();
  }
  return false;
}

void TweenSequence::Kill() {
  killed_ = true;
  // Steps before current_ are finished; a kept one among them is left to the runner.
  for (std::size_t i = current_; i < steps_.size(); ++i) {
    steps_[i]->Kill();
  }
}

bool TweenSequence::Involves(const SceneObject& object, bool includeChildren) const {
  for (std::size_t i = current_; i < steps_.size(); ++i) {
    if (steps_[i]->BelongsTo(object, includeChildren)) {
      return true;
    }
  }
  return false;
}

}  // namespace Engine
