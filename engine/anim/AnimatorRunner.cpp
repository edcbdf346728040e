/*
 * Keeps pointers to animators it doesn't own, steps them from a frame hook and folds their
 * activities into one answer for the runtime. Both callbacks capture this, so the runner must stay
 * alive while the runtime can call them.
 */
#include "engine/anim/AnimatorRunner.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"

namespace Engine {

AnimatorRunner::AnimatorRunner(Runtime& runtime) : runtime_(runtime) {
  runtime.AddFrameHook(FrameSlot::Animators, [this] { Advance(); });
  runtime.AddActivitySource([this] {
    const Clock& clock = runtime_.GetClock();
    Activity activity = Activity::Resting();
    for (const Animator* animator : animators_) {
      if (animator != nullptr) {
        activity = activity.With(animator->NextActivity(clock.UnscaledTime(), clock.TimeScale()));
      }
    }
    return activity;
  });
}

void AnimatorRunner::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
    animators_.push_back(&animator);
  }
}

void AnimatorRunner::Remove(const Animator& animator) {
  const auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) {
    return;
  }
  // Erasing during Advance would shift later entries down, skipping one and letting its fixed
  // count run past the end; the slot is nulled instead and swept after the loop.
  if (advancing_) {
    *it = nullptr;
  } else {
    animators_.erase(it);
  }
}

void AnimatorRunner::Advance() {
  const Clock& clock = runtime_.GetClock();
  advancing_ = true;
  // Animators made live by an event during this pass start with the next frame.
  const std::size_t count = animators_.size();
  // By index, because an Add during AdvanceFrame may reallocate the vector.
  for (std::size_t i = 0; i < count; ++i) {
    if (Animator* animator = animators_[i]) {
      animator->AdvanceFrame(animator->UnscaledTime() ? clock.UnscaledDeltaTime() : clock.DeltaTime());
    }
  }
  advancing_ = false;
  std::erase(animators_, nullptr);
}

}  // namespace Engine
