// Tweens one after another: each step starts when the one before completes, in the same
// frame with the time left over, and reads its start value then. A step is a tween, a
// pause or a callback; the sequence's clock (game or real time) moves its steps, whatever
// their own. A step whose owner is switched off holds the sequence with it. When a step
// dies before completing (killed, or its object destroyed), the whole sequence dies
// without its completion callback, so nothing runs on for a torn-down screen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

class TweenSequence {
 public:
  void Append(std::shared_ptr<Tween> step);
  void AppendInterval(float seconds);
  void AppendCallback(std::function<void()> callback);

  // Moves on by seconds of its clock; false once it should be discarded.
  bool Advance(float seconds);
  // Discards the sequence and the steps it has not finished, without completing them.
  void Kill();
  bool Alive() const { return !killed_; }
  bool Complete() const { return complete_; }
  // One of its unfinished steps belongs to the object (see Tween::BelongsTo).
  bool Involves(const SceneObject& object, bool includeChildren) const;

  bool unscaledTime = false;
  std::function<void()> onComplete;

 private:
  std::vector<std::shared_ptr<Tween>> steps_;
  std::size_t current_ = 0;
  bool killed_ = false;
  bool complete_ = false;
};

}  // namespace Engine
