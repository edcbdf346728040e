/*
 * Steps through a list of states on a timer: Start finds the animator and plays the first state,
 * and Update plays the next when the time runs out. Without an animator or any states it does
 * nothing.
 */
#include "app/gallery/StateCycler.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void StateCycler::Setup(std::vector<std::string> states, std::string look) {
  states_ = std::move(states);
  look_ = std::move(look);
  // One past the end means nothing has played yet: CurrentState gives an empty string, and
  // PlayNext wraps to index 0 instead of skipping to 1.
  current_ = states_.size();
}

const std::string& StateCycler::CurrentState() const {
  static const std::string none;
  return current_ < states_.size() ? states_[current_] : none;
}

void StateCycler::Start() {
  animator_ = Object().GetComponent<Engine::Animator>();
  PlayNext();
}

void StateCycler::Update() {
  if (animator_ == nullptr || states_.empty()) {
    return;
  }
  remaining_ -= Engine::Time::DeltaTime();
  if (remaining_ <= 0.0f) {
    PlayNext();
  }
}

void StateCycler::PlayNext() {
  if (animator_ == nullptr || states_.empty()) {
    return;
  }
  current_ = current_ + 1 < states_.size() ? current_ + 1 : 0;
  const std::string& state = states_[current_];
  if (!look_.empty()) {
    animator_->Play(look_);
    animator_->Evaluate();
  }
  animator_->Play(state);
  animator_->Evaluate();
  const auto& controller = animator_->Controller();
  const Engine::AnimationState* clip = controller ? controller->Find(state) : nullptr;
  if (clip == nullptr) {
    remaining_ = LOOP_SECONDS;
  } else {
    // A one-shot clip of 0.5 seconds holds for 1.1.
    remaining_ = clip->loop ? LOOP_SECONDS : clip->length + PAUSE_SECONDS;
  }
}
