/*
 * Forwards calls to a sequence it holds weakly, so a handle never keeps one alive. Chained calls
 * return the handle even when the sequence is gone.
 */
#include "engine/tween/SequenceHandle.h"

namespace Engine {

// The lock lasts only for its statement; use the pointer within the call and do not store it.
TweenSequence* SequenceHandle::Get() const {
  TweenSequence* sequence = sequence_.lock().get();
  return sequence != nullptr && sequence->Alive() ? sequence : nullptr;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
  TweenSequence* sequence = Get();
  // The step stays locked as a shared pointer because the sequence takes it over. The sequenced
  // test stops two sequences from moving one tween.
  if (std::shared_ptr<Tween> step = tween.tween_.lock(); sequence != nullptr && step != nullptr && step->Alive() && !step->sequenced) {
    sequence->Append(std::move(step));
  }
  return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (TweenSequence* sequence = Get()) {
    sequence->AppendInterval(seconds);
  }
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
  if (TweenSequence* sequence = Get()) {
    sequence->AppendCallback(std::move(callback));
  }
  return *this;
}

SequenceHandle& SequenceHandle::OnComplete(std::function<void()> callback) {
  if (TweenSequence* sequence = Get()) {
    // Replaces any callback set before.
    sequence->onComplete = std::move(callback);
  }
  return *this;
}

SequenceHandle& SequenceHandle::SetUnscaledTime(bool unscaled) {
  if (TweenSequence* sequence = Get()) {
    sequence->unscaledTime = unscaled;
  }
  return *this;
}

void SequenceHandle::Kill() {
  if (TweenSequence* sequence = Get()) {
    sequence->Kill();
  }
}

bool SequenceHandle::IsAlive() const { return Get() != nullptr; }

}  // namespace Engine
