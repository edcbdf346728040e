#include "lib/particles/SpriteParticlesManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "lib/particles/SpriteParticlesEmitter.h"

namespace Lib::SpriteParticles {

namespace {

// The runtime's particle pass: one per runtime, made with the first manager, so the
// emitters move after the updates in every frame while a manager lives.
class ParticlesFramePass {
 public:
  explicit ParticlesFramePass(Engine::Runtime& runtime) {
    runtime.AddFrameHook(Engine::FrameSlot::Particles, [] {
      if (SpriteParticlesManager::IsAlive()) {
        SpriteParticlesManager::Instance().UpdateEmitters();
      }
    });
    // Live particles or a flow move every frame.
    runtime.AddActivitySource([] {
      if (SpriteParticlesManager::IsAlive()) {
        for (const SpriteParticlesEmitter* emitter : SpriteParticlesManager::Instance().Emitters()) {
          if (emitter->IsActiveAndEnabled() && emitter->HasPool() &&
              (emitter->Count() > 0 || emitter->Mode() == eEmitterMode::FLOW)) {
            return Engine::Activity::Moving();
          }
        }
      }
      return Engine::Activity::Resting();
    });
  }
};

}  // namespace

void SpriteParticlesManager::Awake() {
  Singleton::Awake();
  if (IsDestroyed() || Object().IsDestroyed()) {
    return;
  }
  Engine::Runtime::Current().Service<ParticlesFramePass>();
}

void SpriteParticlesManager::Register(SpriteParticlesEmitter& emitter) { _emitters.push_back(&emitter); }

void SpriteParticlesManager::UnRegister(const SpriteParticlesEmitter& emitter) {
  const auto it = std::find(_emitters.begin(), _emitters.end(), &emitter);
  if (it != _emitters.end()) {
    _emitters.erase(it);
  }
}

void SpriteParticlesManager::UpdateEmitters() {
  for (std::size_t i = 0; i < _emitters.size(); ++i) {
    SpriteParticlesEmitter* emitter = _emitters[i];
    if (emitter->IsActiveAndEnabled()) {
      emitter->UpdateEmitter();
    }
  }
}

}  // namespace Lib::SpriteParticles
