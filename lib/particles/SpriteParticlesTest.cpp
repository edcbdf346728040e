/*
 * Turns key presses into orders for the emitter that Start looks up once on the same object.
 */
#include "lib/particles/SpriteParticlesTest.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "lib/particles/SpriteParticlesEmitter.h"

namespace Lib::SpriteParticles {

namespace {
constexpr int BURST_QUANTITY = 5;
constexpr float FLOW_PERIOD = 1.0f;
constexpr int FLOW_QUANTITY = 1;
constexpr int FLOW_TOTAL = 5;
}  // namespace

void SpriteParticlesTest::Start() { _emitter = Object().GetComponent<SpriteParticlesEmitter>(); }

void SpriteParticlesTest::Update() {
  // Without an emitter on the object the keys do nothing.
  if (_emitter == nullptr) {
    return;
  }
  if (Engine::Input::KeyDown(Engine::Key::A)) {
    Engine::Log::Info("Explode");
    _emitter->Explode(BURST_QUANTITY);
  }
  if (Engine::Input::KeyDown(Engine::Key::S)) {
    Engine::Log::Info("Flow");
    // The immediate particle counts towards the total, so four more periods complete the flow.
    _emitter->Flow(FLOW_PERIOD, FLOW_QUANTITY, FLOW_TOTAL, true);
  }
}

}  // namespace Lib::SpriteParticles
