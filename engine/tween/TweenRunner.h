// The runtime's tweens and sequences: advanced once per frame in the Tweens frame slot
// (core/Runtime.h), tweens in the order they were made, then sequences in theirs. A tween
// made during a frame's updates moves in that frame; one made by a tween's completion
// callback moves from the next frame on. A tween whose owner is inactive in the hierarchy
// stands still until it is active again.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

namespace Engine {

class Runtime;

class TweenRunner {
 public:
  explicit TweenRunner(Runtime& runtime);

  std::shared_ptr<Tween> Add(TweenTarget target, TweenValue to, float seconds);
  std::shared_ptr<TweenSequence> AddSequence();
  // Stops and discards every tween and sequence, kept ones too, without completing them.
  void KillAll();
  // The same for the tweens of one object (and of the objects below it), and for every
  // sequence with a step still to run on them.
  void KillAllOf(const SceneObject& object, bool includeChildren);
  // Tweens and sequences alive.
  std::size_t Count() const;

 private:
  void Advance();
  Activity NextActivity() const;

  Runtime& runtime_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<TweenSequence>> sequences_;
};

}  // namespace Engine
