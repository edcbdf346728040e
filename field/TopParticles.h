// The heart of a pair and the cloud of a fight, drawn above the pieces. Positions are in
// the pieces' frame (their positions under the items layer).
#pragma once

#include "engine/core/Component.h"

namespace Lib::SpriteParticles {
class SpriteParticlesEmitter;
}

class TopParticles : public Engine::Component {
 public:
  void Awake() override;
  void PlayMatchAnim(float x, float y);
  void PlayFightAnim(float x, float y);

 private:
  void Play(const char* animation, float x, float y);

  Lib::SpriteParticles::SpriteParticlesEmitter* _emitter = nullptr;
};
