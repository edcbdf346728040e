/*
 * Checks that the particle components can be created from JSON templates and work together once
 * built. The fixture registers the component types and the particle template, both of which must
 * be known before a prefab that names them is instantiated. The main test builds an emitter from
 * JSON, compares its settings, then presses keys to make the try-out component drive it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ParticleFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/prefab/Prefabs.h"
#include "lib/particles/ParticleComponents.h"
#include "lib/particles/SpriteParticlesEmitter.h"

namespace {

using Engine::HeadlessHost;
using Engine::LogLevel;
using Lib::SpriteParticles::eEmitterMode;
using Lib::SpriteParticles::eSpriteParticleEmitterShape;
using Lib::SpriteParticles::SpriteParticlesEmitter;

class ParticleComponentsTest : public testing::Test {
 protected:
  ParticleComponentsTest() {
    Lib::SpriteParticles::RegisterComponents();
    ParticleFixture::RegisterTemplate();
  }

  HeadlessHost host;
};

TEST_F(ParticleComponentsTest, TemplatesNameTheParticleTypes) {
  for (const char* type : {"SpriteParticle", "SpriteParticlesEmitter", "SpriteParticlesTest"}) {
    // A type has to be listed in the factory under this exact name for a "type" entry in a
    // template to find it.
    EXPECT_TRUE(Engine::ComponentFactory::Has(type)) << type;
  }
}

TEST_F(ParticleComponentsTest, AnEmitterInATemplateMakesItsPoolFromItsMembers) {
  Engine::Prefabs::Register("Fountain", nlohmann::json::parse(R"({"name": "Fountain", "components": [
    {"type": "SpriteParticlesEmitter", "maxParticles": 3, "particlePrefab": "Test Particle",
     "period": 0.5, "forceEmit": true, "emitPoint": [1, 2],
     "params": {"area": {"shape": "Ellipse", "size": [1, 0.5]}, "speedY": [1, 2], "gravity": -2}},
    {"type": "SpriteParticlesTest"}]})"),
                                 "Fountain.json");
  Engine::SceneObject* fountain = Engine::Templates::Instantiate("Fountain");
  ASSERT_NE(fountain, nullptr);
  auto* emitter = fountain->GetComponent<SpriteParticlesEmitter>();
  ASSERT_NE(emitter, nullptr);
  // The pool is there straight after instantiation, before any frame has run.
  EXPECT_TRUE(emitter->HasPool());
  EXPECT_EQ(emitter->MaxParticles(), 3);
  EXPECT_EQ(emitter->Period(), 0.5f);
  EXPECT_TRUE(emitter->ForceEmit());
  EXPECT_EQ(emitter->EmiterPoint(), (Engine::Vec2{1, 2}));
  EXPECT_EQ(emitter->Params()->area.shape, eSpriteParticleEmitterShape::Ellipse);
  EXPECT_EQ(emitter->Params()->gravity, -2.0f);

  // The try-out component on the same object: A bursts five (forced into three slots), S flows.
  host.Step();
  host.PressKey(Engine::Key::A);
  host.Step();
  EXPECT_TRUE(host.Logged(LogLevel::Info, "Explode"));
  // Five are asked for, but maxParticles is 3, and forcing reuses slots instead of adding any.
  EXPECT_EQ(emitter->Count(), 3);
  EXPECT_EQ(emitter->Mode(), eEmitterMode::EXPLODE);
  // Released before S is pressed, so the next frame sees a single key.
  host.ReleaseKey(Engine::Key::A);
  host.PressKey(Engine::Key::S);
  host.Step();
  EXPECT_TRUE(host.Logged(LogLevel::Info, "Flow"));
  EXPECT_EQ(emitter->Mode(), eEmitterMode::FLOW);
  // Flowing sets its own period, replacing the 0.5 read from the template.
  EXPECT_EQ(emitter->Period(), 1.0f);
}

}  // namespace
