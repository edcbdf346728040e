// A try-out component for an emitter on the same object: A bursts five particles, S starts
// a flow of five, one per second.
#pragma once

#include "engine/core/Component.h"

namespace Lib::SpriteParticles {

class SpriteParticlesEmitter;

class SpriteParticlesTest : public Engine::Component {
 protected:
  void Start() override;
  void Update() override;

 private:
  SpriteParticlesEmitter* _emitter = nullptr;
};

}  // namespace Lib::SpriteParticles
