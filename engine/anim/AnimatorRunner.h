// The runtime's live animators, advanced once per frame in the Animators frame slot by the
// frame's game time (or real time, for those that ask), in the order they became live.
#pragma once

#include <vector>

namespace Engine {

class Animator;
class Runtime;

class AnimatorRunner {
 public:
  explicit AnimatorRunner(Runtime& runtime);

  void Add(Animator& animator);
  void Remove(const Animator& animator);

 private:
  void Advance();

  Runtime& runtime_;
  std::vector<Animator*> animators_;  // null once removed, until the next pass
  bool advancing_ = false;
};

}  // namespace Engine
