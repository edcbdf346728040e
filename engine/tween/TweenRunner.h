// The runtime's tweens: advanced once per frame after the updates (the Tweens frame slot),
// in the order they were made. A tween made during a frame's updates moves in that frame;
// one made by a tween's completion callback moves from the next frame on.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

class Runtime;

class TweenRunner {
 public:
  explicit TweenRunner(Runtime& runtime);

  std::shared_ptr<Tween> Add(TweenTarget target, TweenValue to, float seconds);
  // Stops and discards every tween, kept ones too, without completing them.
  void KillAll();
  std::size_t Count() const;

 private:
  void Advance();

  Runtime& runtime_;
  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace Engine
