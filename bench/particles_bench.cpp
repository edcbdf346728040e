// The particle system's frame: the manager advancing N live particles with full physics
// and fades, and a mud splash forced into a full pool (each recycling looks for the oldest).
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteRenderer.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesEmitter.h"
#include "lib/particles/SpriteParticlesManager.h"

namespace {

using Lib::SpriteParticles::eParameterChangeType;
using Lib::SpriteParticles::SpriteParticle;
using Lib::SpriteParticles::SpriteParticlesEmitter;
using Lib::SpriteParticles::SpriteParticlesManager;

constexpr float FRAME = 1.0f / 60.0f;

// Needs a live host, because it creates scene objects; the returned reference is valid only as
// long as the emitter's object.
SpriteParticlesEmitter& FullEmitter(int particles) {
  Engine::Templates::Register("Bench Particle", [](Engine::SceneObject& root) {
    root.AddComponent<Engine::SpriteRenderer>();
    root.AddComponent<SpriteParticle>();
  });
  auto& emitter = Engine::SceneObject::Create("Emitter").AddComponent<SpriteParticlesEmitter>();
  emitter.SetParticlePrefab("Bench Particle", particles);
  // Emits exactly as many particles as the prefab was set up for, so the emitter is full on
  // return. Each result is used at once, so every one of these calls has to yield a particle.
  for (int i = 0; i < particles; ++i) {
    SpriteParticle* particle = emitter.EmitParticle(true, true);
    particle->SetPhysics(0.3f, 3.0f, 20.0f, 0.1f, 0.1f, -0.5f);
    // Both rates are non-zero, so the fade and the scaling are worked out along with the physics.
    particle->SetAlphaChange(eParameterChangeType::IN_TIME, -0.001f);
    particle->SetScaleChange(eParameterChangeType::IN_TIME, 0.001f);
  }
  return emitter;
}

void BM_ManagerFrame(benchmark::State& state) {
  Engine::HeadlessHost host;
  FullEmitter(static_cast<int>(state.range(0)));
  host.Step(FRAME);
  auto& manager = SpriteParticlesManager::Instance();
  for (auto _ : state) {
    // The manager is called directly and the host is not stepped in the loop, so the rest of the
    // engine's frame is not counted.
    manager.UpdateEmitters();
  }
  // Counts one item per particle per update, so 1000 iterations with 256 particles give 256,000
  // items and the rates of different sizes can be compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ManagerFrame)->Arg(17)->Arg(49)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_MudSplashIntoAFullPool(benchmark::State& state) {
  Engine::HeadlessHost host;
  SpriteParticlesEmitter& emitter = FullEmitter(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // No step runs between emissions, so no frame passes in which particles could age. One
    // iteration is 17 emissions, and the reported time is for all of them; with 49 particles,
    // three iterations make 51 emissions, more than the whole pool.
    for (int i = 0; i < 17; ++i) {
      benchmark::DoNotOptimize(emitter.EmitParticle(true, true));
    }
  }
}
BENCHMARK(BM_MudSplashIntoAFullPool)->Arg(49)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
