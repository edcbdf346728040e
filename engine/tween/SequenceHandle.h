// A handle to a sequence made by Tweens::Sequence() (see TweenSequence.h). Steps chain
// where it is made:
//   Tweens::Sequence()
//       .Append(Tweens::Scale(star, {1.2f, 1.2f, 1}, 0.15f))
//       .Append(Tweens::Scale(star, {1, 1, 1}, 0.1f))
//       .AppendInterval(0.5f)
//       .OnComplete([this] { ShowNext(); });
// A tween handed to Append stops moving on its own and waits for its turn; its delay, ease,
// loops and callback still hold. A handle to a discarded sequence does nothing.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"

namespace Engine {

class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<TweenSequence> sequence) : sequence_(std::move(sequence)) {}

  // After everything appended before; a dead tween, or one of another sequence, is left out.
  SequenceHandle& Append(const TweenHandle& tween);
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& AppendCallback(std::function<void()> callback);
  // Called once the last step completes (not when the sequence is killed).
  SequenceHandle& OnComplete(std::function<void()> callback);
  // Runs on real time, through pauses of the game clock.
  SequenceHandle& SetUnscaledTime(bool unscaled = true);

  // Discards the sequence and its unfinished steps without completing them.
  void Kill();
  bool IsAlive() const;
  explicit operator bool() const { return IsAlive(); }

 private:
  TweenSequence* Get() const;
  std::weak_ptr<TweenSequence> sequence_;
};

}  // namespace Engine
