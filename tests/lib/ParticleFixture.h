// A headless scene with a particle template ("Test Particle": a sprite renderer, an
// animator with a looping "Still", a one-second "Pop" and a looping "Spin", and a
// SpriteParticle) and an emitter made from it.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteRenderer.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesEmitter.h"

namespace ParticleFixture {

// The builder is registered under this string and the emitter asks for it by the same string, so
// both uses have to go through this constant.
inline constexpr const char* TEMPLATE = "Test Particle";
inline constexpr float FRAME = 1.0f / 60.0f;

// The function-local static parses the JSON on the first call, and later calls share the same
// const controller. "Pop" starts at opacity 0.25, not 1, which lets a test tell whether its first
// frame has been shown.
inline std::shared_ptr<const Engine::AnimationController> Controller() {
  static const auto controller = std::make_shared<const Engine::AnimationController>(
      Engine::AnimationController::Parse(nlohmann::json::parse(R"({
        "default": "Still",
        "states": {
          "Still": {"length": 1.0, "loop": true, "tracks": []},
          "Pop": {"length": 1.0, "loop": false,
                  "tracks": [{"path": "", "property": "opacity", "keys": [[0, 0.25], [1, 1]]}]},
          "Spin": {"length": 0.5, "loop": true,
                   "tracks": [{"path": "", "property": "rotation", "keys": [[0, 0], [0.5, 90]]}]}
        }})"),
                                         "test particles"));
  return controller;
}

// Call this while a HeadlessHost exists; the fixtures do so from their constructor bodies, after
// the host member has been built.
inline void RegisterTemplate() {
  Engine::Templates::Register(TEMPLATE, [](Engine::SceneObject& root) {
    root.AddComponent<Engine::SpriteRenderer>();
    root.AddComponent<Engine::Animator>().SetController(Controller());
    root.AddComponent<Lib::SpriteParticles::SpriteParticle>();
  });
}

// The new scene object owns the emitter, so the returned reference is good only as long as that
// object lives.
inline Lib::SpriteParticles::SpriteParticlesEmitter& MakeEmitter(int capacity, const std::string& name = "Emitter") {
  auto& emitter = Engine::SceneObject::Create(name).AddComponent<Lib::SpriteParticles::SpriteParticlesEmitter>();
  emitter.SetParticlePrefab(TEMPLATE, capacity);
  return emitter;
}

}  // namespace ParticleFixture
