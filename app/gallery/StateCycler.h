// Plays states on its object's animator one after another, over and over, so the gallery
// shows every clip of a character or an effect. A one-shot clip is followed by a short pause
// that shows its last pose; a looping one plays for LOOP_SECONDS before the next.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Animator;
}

class StateCycler : public Engine::Component {
 public:
  static constexpr float PAUSE_SECONDS = 0.6f;
  static constexpr float LOOP_SECONDS = 2.4f;

  // look: a state played and applied before each clip, so a clip that moves only some parts
  // (a blink, a squash) plays on the right pose, e.g. the anteater's "Idle2" looking left.
  void Setup(std::vector<std::string> states, std::string look = {});

  const std::string& CurrentState() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void PlayNext();

  Engine::Animator* animator_ = nullptr;
  std::vector<std::string> states_;
  std::string look_;
  std::size_t current_ = 0;
  float remaining_ = 0.0f;
};
