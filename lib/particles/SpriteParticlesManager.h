// Drives every active emitter once per frame, in the engine's particles slot after the
// updates. One per scene: made on first use, gone with the scene.
#pragma once

#include <vector>

#include "lib/Singleton.h"

namespace Lib::SpriteParticles {

class SpriteParticlesEmitter;

class SpriteParticlesManager : public Lib::Singleton::Singleton<SpriteParticlesManager> {
 public:
  // No check for duplicates: an emitter registered twice is driven twice.
  void Register(SpriteParticlesEmitter& emitter);
  void UnRegister(const SpriteParticlesEmitter& emitter);
  const std::vector<SpriteParticlesEmitter*>& Emitters() const { return _emitters; }

  // One frame of every active and enabled emitter, in registration order. Emitters that
  // register during the pass are driven in the same pass.
  void UpdateEmitters();

 protected:
  void Awake() override;

 private:
  std::vector<SpriteParticlesEmitter*> _emitters;
};

}  // namespace Lib::SpriteParticles
