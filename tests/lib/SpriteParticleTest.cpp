/*
 * Checks how a single particle moves, fades, scales, waits and ends. The first fixture makes a
 * particle without an emitter and calls UpdateParticle by hand, so each result can be worked out
 * from the chosen frame time. The second lets an emitter drive its particles through host steps of
 * 1/60 second and counts frames until none is alive. Both register the shared template first,
 * because their particles are made from it.
 */
#include <gtest/gtest.h>

#include "ParticleFixture.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteRenderer.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesEmitter.h"

namespace {

using Engine::HeadlessHost;
using Lib::SpriteParticles::eParameterChangeType;
using Lib::SpriteParticles::SpriteParticle;
using Lib::SpriteParticles::SpriteParticlesEmitter;
using ParticleFixture::FRAME;

// A particle on its own, stepped by hand with a chosen frame time.
class SpriteParticleMotionTest : public testing::Test {
 protected:
  SpriteParticleMotionTest() {
    ParticleFixture::RegisterTemplate();
    particle = Engine::Templates::Instantiate(ParticleFixture::TEMPLATE)->GetComponent<SpriteParticle>();
  }

  HeadlessHost host;
  SpriteParticle* particle = nullptr;
};

TEST_F(SpriteParticleMotionTest, GravityActsAfterTheMoveThatUsesTheOldSpeed) {
  // The arguments are x speed, y speed, turn speed, friction, angular drag and gravity. The first
  // step moves 3 * 0.5 = 1.5 and then lowers the speed to 3 - 8 * 0.5 = -1; the second moves -0.5
  // to 1.0 and leaves -5.
  particle->SetPhysics(0, 3, 0, 0, 0, -8);
  ASSERT_TRUE(particle->UpdateParticle(true, 0.5f));
  EXPECT_FLOAT_EQ(particle->Object().LocalPosition().y, 1.5f);
  EXPECT_FLOAT_EQ(particle->Velocity().y, -1.0f);
  ASSERT_TRUE(particle->UpdateParticle(true, 0.5f));
  EXPECT_FLOAT_EQ(particle->Object().LocalPosition().y, 1.0f);
  EXPECT_FLOAT_EQ(particle->Velocity().y, -5.0f);
}

TEST_F(SpriteParticleMotionTest, FrictionDampsTheSpeedAndAngularDragTheTurn) {
  particle->SetPhysics(1, 0, 90, 2, 1, 0);
  ASSERT_TRUE(particle->UpdateParticle(true, 0.1f));
  // Friction 2 over 0.1 seconds leaves 1 * (1 - 0.2) = 0.8, and drag 1 leaves 90 * (1 - 0.1) = 81.
  // The rotation is 9, not 8.1, as the turn uses the speed from before the drag.
  EXPECT_FLOAT_EQ(particle->Velocity().x, 0.8f);
  EXPECT_FLOAT_EQ(particle->AngularVelocity(), 81.0f);
  EXPECT_FLOAT_EQ(particle->Object().LocalRotation(), 9.0f);
}

TEST_F(SpriteParticleMotionTest, SimplePhysicsKeepsTheSpeeds) {
  particle->SetPhysics(2, -1, 30, 0, 0, 0);
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(particle->UpdateParticle(true, 0.1f));
  }
  EXPECT_EQ(particle->Velocity(), (Engine::Vec2{2, -1}));
  // Ten steps of 0.1 add up with rounding, so place and rotation need a tolerance; the speeds are
  // not touched and compare exactly.
  EXPECT_NEAR(particle->Object().LocalPosition().x, 2.0f, 1e-5f);
  EXPECT_NEAR(particle->Object().LocalRotation(), 30.0f, 1e-4f);
}

TEST_F(SpriteParticleMotionTest, AFadingParticleStopsFadingBelowZeroAndLivesOn) {
  particle->Alpha(0.5f);
  particle->SetAlphaChange(eParameterChangeType::IN_TIME, -1.0f);
  particle->Lifetime(2.0f);
  int frames = 0;
  while (particle->AlphaChangeType() == eParameterChangeType::IN_TIME) {
    ASSERT_TRUE(particle->UpdateParticle(true, 0.1f));
    ++frames;
  }
  EXPECT_EQ(frames, 6);  // 0.5 - 0.6 is the first value below 0
  EXPECT_EQ(particle->SpriteRenderer()->Opacity(), 0.0f);
  EXPECT_TRUE(particle->UpdateParticle(true, 0.1f));
  // The particle keeps its raw value, about -0.1, while the renderer was given 0. Fading below
  // zero ends only the change, not the particle.
  EXPECT_LT(particle->CurrentAlpha(), 0.0f);
}

TEST_F(SpriteParticleMotionTest, ARisingOpacityStopsAboveOneAndShowsOne) {
  particle->Alpha(0.9f);
  particle->SetAlphaChange(eParameterChangeType::IN_TIME, 1.0f);
  // 0.9 + 0.2 = 1.1 passes 1, which ends the change, and the renderer shows 1.
  ASSERT_TRUE(particle->UpdateParticle(true, 0.2f));
  EXPECT_EQ(particle->AlphaChangeType(), eParameterChangeType::NO_CHANGE);
  EXPECT_EQ(particle->SpriteRenderer()->Opacity(), 1.0f);
}

TEST_F(SpriteParticleMotionTest, AShrinkingScaleStopsAtZero) {
  particle->SetScale(1.0f);
  particle->SetScaleChange(eParameterChangeType::IN_TIME, -2.0f);
  // Five steps of -0.2 bring the scale from 1 to about 0, and the sixth would make it negative and
  // mirror the sprite, so it is held at 0.
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(particle->UpdateParticle(true, 0.1f));
  }
  EXPECT_EQ(particle->Object().LocalScale().x, 0.0f);
  EXPECT_EQ(particle->Object().LocalScale().y, 0.0f);
  EXPECT_EQ(particle->ScaleChangeType(), eParameterChangeType::NO_CHANGE);
}

TEST_F(SpriteParticleMotionTest, WithoutParameterUpdatesOnlyTheMotionRuns) {
  particle->Alpha(1.0f);
  particle->SetAlphaChange(eParameterChangeType::IN_TIME, -1.0f);
  particle->SetPhysics(1, 0, 0, 0, 0, 0);
  // With false the fade is skipped, so alpha stays at 1 while the particle still moves 1 * 0.5.
  ASSERT_TRUE(particle->UpdateParticle(false, 0.5f));
  EXPECT_FLOAT_EQ(particle->Object().LocalPosition().x, 0.5f);
  EXPECT_EQ(particle->CurrentAlpha(), 1.0f);
}

TEST_F(SpriteParticleMotionTest, ALifetimeOfZeroOrLessNeverEnds) {
  for (const float lifetime : {0.0f, -1.0f}) {
    particle->Lifetime(lifetime);
    // A hundred steps of 0.1 make ten seconds for each of the two lifetimes.
    for (int i = 0; i < 100; ++i) {
      ASSERT_TRUE(particle->UpdateParticle(true, 0.1f));
    }
  }
}

TEST_F(SpriteParticleMotionTest, TheFrameInWhichTheDelayEndsMovesAWholeStep) {
  particle->Delay(0.25f);
  particle->SetPhysics(1, 0, 0, 0, 0, 0);
  // Setting a delay hides the object at once, before any update.
  ASSERT_FALSE(particle->Object().ActiveSelf());
  ASSERT_TRUE(particle->UpdateParticle(true, 0.2f));
  EXPECT_FALSE(particle->Object().ActiveSelf());
  EXPECT_EQ(particle->Object().LocalPosition().x, 0.0f);
  // The first step leaves 0.05 of the delay. This one uses it up and still moves the full 0.2, not
  // just the 0.15 that is left over.
  ASSERT_TRUE(particle->UpdateParticle(true, 0.2f));
  EXPECT_TRUE(particle->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(particle->Object().LocalPosition().x, 0.2f);
}

// Particles driven by their emitter, frame by frame in game time.
class SpriteParticleLifeTest : public testing::Test {
 protected:
  SpriteParticleLifeTest() {
    ParticleFixture::RegisterTemplate();
    emitter = &ParticleFixture::MakeEmitter(4);
  }

  // Frames until the emitter has no live particle, at most limit.
  int FramesToDeath(int limit = 1000) {
    // Counting starts at 1, so the result is the number of steps taken; -1 means that a particle
    // was still alive after the last one.
    for (int frames = 1; frames <= limit; ++frames) {
      host.Step(FRAME);
      if (emitter->Count() == 0) {
        return frames;
      }
    }
    return -1;
  }

  HeadlessHost host;
  SpriteParticlesEmitter* emitter = nullptr;
};

TEST_F(SpriteParticleLifeTest, ADelayedParticleWaitsHiddenAndThenLivesItsWholeLifetime) {
  SpriteParticle* particle = emitter->EmitParticle(true, true);
  particle->Lifetime(1.0f);
  particle->Delay(0.5f);
  int hidden = 0;
  while (!particle->Object().ActiveSelf()) {
    host.Step(FRAME);
    ++hidden;
  }
  EXPECT_NEAR(hidden, 30, 1);
  // The frame that ends the delay already counts against the lifetime, so one frame is gone when
  // the particle first shows.
  EXPECT_NEAR(particle->RemainingLifetime(), 1.0f - FRAME, 1e-4f);
  EXPECT_NEAR(FramesToDeath(), 60, 1);
}

TEST_F(SpriteParticleLifeTest, AShortLifetimeEndsAParticleWhateverItsAnimation) {
  SpriteParticle* particle = emitter->EmitParticle(true, true);
  particle->SetAnimation("Spin");
  particle->Lifetime(0.1f);
  // "Spin" loops without end, so only the lifetime can stop the particle: 0.1 seconds is 6 frames.
  EXPECT_NEAR(FramesToDeath(), 6, 1);
}

TEST_F(SpriteParticleLifeTest, AOneShotAnimationEndsItsParticleEarlierThanItsLifetime) {
  SpriteParticle* particle = emitter->EmitParticle(true, true);
  particle->SetAnimation("Pop");
  particle->Lifetime(5.0f);
  // "Pop" lasts one second, or 60 frames, well before the 300 frames of the lifetime.
  EXPECT_NEAR(FramesToDeath(), 60, 1);
}

TEST_F(SpriteParticleLifeTest, ALoopingAnimationNeverEndsItsParticle) {
  emitter->EmitParticle(true, true)->SetAnimation("Spin");
  // 600 frames are ten seconds, or twenty rounds of the half-second "Spin".
  EXPECT_EQ(FramesToDeath(600), -1);
}

TEST_F(SpriteParticleLifeTest, SetAnimationShowsTheFirstFrameAtOnce) {
  SpriteParticle* particle = emitter->EmitParticle(true, true);
  particle->SetAnimation("Pop");
  // No step is taken after SetAnimation, so 0.25, the first key of "Pop", must have been applied
  // by that call itself.
  EXPECT_FLOAT_EQ(particle->SpriteRenderer()->Opacity(), 0.25f);
  EXPECT_TRUE(particle->PlayingAnimation());
}

}  // namespace
