// The heart and fight effects against the shipped particle template and animations.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/resources/Resources.h"
#include "field/TopParticles.h"
#include "lib/particles/ParticleComponents.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesEmitter.h"

namespace {

using Engine::SceneObject;
using Lib::SpriteParticles::SpriteParticlesEmitter;

// Kept small so that a test can easily ask for more effects than there are particles.
constexpr int CAPACITY = 4;

class TopParticlesTest : public testing::Test {
 protected:
  // The component types and templates are registered before the emitter is given its template,
  // which it needs to fill its pool. A failed assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_SOURCE_CONTENT_DIR));
    Lib::SpriteParticles::RegisterComponents();
    Engine::Prefabs::RegisterAll();
    SceneObject& layer = SceneObject::Create("Top Particles");
    emitter = &layer.AddComponent<SpriteParticlesEmitter>();
    emitter->SetParticlePrefab("Sprite Particle", CAPACITY);
    top = &layer.AddComponent<TopParticles>();
  }

  // Built before the set-up runs, as the scene objects created there need its runtime.
  Engine::HeadlessHost host;
  // Both pointers only refer to components that belong to the layer object.
  SpriteParticlesEmitter* emitter = nullptr;
  TopParticles* top = nullptr;
};

TEST_F(TopParticlesTest, APairShowsAHeartWhereItMet) {
  // Without the shipped template there would be no pool and no particle to look at, so the test
  // stops here.
  ASSERT_TRUE(emitter->HasPool());
  top->PlayMatchAnim(1.5f, -0.5f);
  ASSERT_EQ(emitter->Count(), 1);
  const SceneObject& heart = emitter->ParticleAt(0)->Object();
  // The extra parentheses keep the macro from taking the comma between the braces as one between
  // its arguments.
  EXPECT_EQ(heart.LocalPosition().XY(), (Engine::Vec2{1.5f, -0.5f}));
  EXPECT_EQ(heart.GetComponent<Engine::Animator>()->StateName(), "Heart");
  EXPECT_TRUE(heart.ActiveSelf());
}

TEST_F(TopParticlesTest, AFightShowsItsCloudAndTheEffectsEndWithTheirAnimations) {
  top->PlayFightAnim(0.0f, 1.0f);
  ASSERT_EQ(emitter->Count(), 1);
  EXPECT_EQ(emitter->ParticleAt(0)->Object().GetComponent<Engine::Animator>()->StateName(), "Fight");
  // The effect is still there after 0.9 s and gone after 1.1 s. Nothing stops it by hand; it ends
  // with its animation.
  host.StepSeconds(0.9f);
  EXPECT_EQ(emitter->Count(), 1);
  host.StepSeconds(0.2f);
  EXPECT_EQ(emitter->Count(), 0);
}

TEST_F(TopParticlesTest, MorePairsThanParticlesShowAsManyHeartsAsThereAreParticles) {
  // Seven hearts are asked for and four fit. Each is placed at its own number, so the position
  // tells which request a particle shows.
  for (int i = 0; i < CAPACITY + 3; ++i) {
    top->PlayMatchAnim(static_cast<float>(i), 0.0f);
  }
  EXPECT_EQ(emitter->Count(), CAPACITY);
  // The first hearts are the ones kept: a further pair does not take over a showing heart.
  EXPECT_EQ(emitter->ParticleAt(0)->Object().LocalPosition().x, 0.0f);
  // By now the four hearts have ended and their particles are free again, so a new pair gets one.
  host.StepSeconds(1.1f);
  top->PlayMatchAnim(0.0f, 0.0f);
  EXPECT_EQ(emitter->Count(), 1);
}

// With no emitter beside it, the component must neither fail nor create objects of its own: the
// layer stays the only root and has no children.
TEST(TopParticlesWithoutEmitterTest, ShowsNothingAndDoesNotFail) {
  Engine::HeadlessHost host;
  SceneObject& layer = SceneObject::Create("Top Particles");
  auto& top = layer.AddComponent<TopParticles>();
  top.PlayMatchAnim(0.0f, 0.0f);
  top.PlayFightAnim(0.0f, 0.0f);
  host.Step();
  EXPECT_EQ(layer.ChildCount(), 0u);
  EXPECT_EQ(host.GetRuntime().Roots().size(), 1u);
  EXPECT_TRUE(Engine::FindAll<Engine::Animator>(true).empty());
}

}  // namespace
