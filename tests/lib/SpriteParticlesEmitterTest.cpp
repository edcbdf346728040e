/*
 * Drives a particle emitter through a headless host and checks its fixed pool. Live particles fill
 * the first Count() slots; an emission takes a free one or, when forced on a full pool, the oldest
 * live one, and a kill moves the last live particle into the gap. Emissions are either clean, with
 * neutral values, or drawn from a parameter record, and come singly, in a burst or in a timed
 * flow. A shared manager updates the active emitters as the host steps, so particles move and age
 * only when a test steps the host.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "ParticleFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/tween/Tweens.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesEmitter.h"
#include "lib/particles/SpriteParticlesManager.h"

namespace {

using Engine::HeadlessHost;
using Engine::SceneObject;
using Engine::Vec2;
using Lib::SpriteParticles::eEmitterMode;
using Lib::SpriteParticles::SpriteParticle;
using Lib::SpriteParticles::SpriteParticleParams;
using Lib::SpriteParticles::SpriteParticlesEmitter;
using Lib::SpriteParticles::SpriteParticlesManager;
using ParticleFixture::FRAME;

// Counts the hooks the emitter runs, and how often each particle is updated in a frame.
class CountingParticle : public SpriteParticle {
 public:
  // Counts the making of the pool, not the emissions, so it stays at 1 for a particle's whole
  // life.
  int created = 0;
  int emitted = 0;
  int killed = 0;
  void OnCreate(SpriteParticlesEmitter&) override { ++created; }
  void OnEmit(SpriteParticlesEmitter&) override { ++emitted; }
  void OnKill(SpriteParticlesEmitter&) override { ++killed; }
};

constexpr const char* COUNTING = "Counting Particle";

class SpriteParticlesEmitterTest : public testing::Test {
 protected:
  SpriteParticlesEmitterTest() {
    // The host is a member and so already built when this body runs; the templates are registered
    // with it in place.
    Engine::Random::Seed(5);
    ParticleFixture::RegisterTemplate();
    Engine::Templates::Register(COUNTING, [](SceneObject& root) {
      root.AddComponent<Engine::SpriteRenderer>();
      root.AddComponent<Engine::Animator>().SetController(ParticleFixture::Controller());
      root.AddComponent<CountingParticle>();
    });
  }

  // SetParticlePrefab makes the whole pool here, before any emission, and the capacity stays its
  // size. All particles come from the COUNTING template, which is why tests may cast them to
  // CountingParticle.
  SpriteParticlesEmitter& Counting(int capacity) {
    auto& emitter = SceneObject::Create("Counting").AddComponent<SpriteParticlesEmitter>();
    emitter.SetParticlePrefab(COUNTING, capacity);
    return emitter;
  }

  // Relies on the live particles filling slots 0 to Count() - 1 without gaps. The result is a
  // snapshot: a later emission, kill or step may reorder the slots.
  static std::vector<SpriteParticle*> Live(const SpriteParticlesEmitter& emitter) {
    std::vector<SpriteParticle*> live;
    for (int i = 0; i < emitter.Count(); ++i) {
      live.push_back(emitter.ParticleAt(i));
    }
    return live;
  }

  HeadlessHost host;
};

TEST_F(SpriteParticlesEmitterTest, ThePoolIsMadeOnceSwitchedOffUnderTheEmitter) {
  SpriteParticlesEmitter& emitter = Counting(16);
  ASSERT_EQ(emitter.Object().ChildCount(), 16u);
  for (int i = 0; i < 16; ++i) {
    auto* particle = static_cast<CountingParticle*>(emitter.ParticleAt(i));
    EXPECT_EQ(&particle->Object().Parent()->GetComponent<SpriteParticlesEmitter>()->Object(), &emitter.Object());
    EXPECT_FALSE(particle->Object().ActiveSelf());
    EXPECT_EQ(particle->created, 1);
  }
  EXPECT_EQ(emitter.ParticleAt(16), nullptr);
}

TEST_F(SpriteParticlesEmitterTest, AFullPoolRefusesUnforcedEmissionAndRecyclesWithoutAKillHook) {
  SpriteParticlesEmitter& emitter = Counting(16);
  for (int i = 0; i < 16; ++i) {
    ASSERT_NE(emitter.EmitParticle(false, true), nullptr);
  }
  SpriteParticle* first = emitter.ParticleAt(0);
  EXPECT_EQ(emitter.EmitParticle(false, true), nullptr);
  // The first argument forces the emission: with no slot free, the oldest particle starts over. It
  // gets a second OnEmit but no OnKill, so a hook that tidies up in OnKill does not run on a
  // takeover.
  SpriteParticle* forced = emitter.EmitParticle(true, true);
  EXPECT_EQ(forced, first);
  EXPECT_EQ(emitter.Count(), 16);
  EXPECT_EQ(static_cast<CountingParticle*>(forced)->killed, 0);
  EXPECT_EQ(static_cast<CountingParticle*>(forced)->emitted, 2);
}

TEST_F(SpriteParticlesEmitterTest, ForcedEmissionIntoAFullPoolRecyclesTheOldestParticleEachTime) {
  SpriteParticlesEmitter& emitter = Counting(4);
  std::vector<SpriteParticle*> order;
  for (int i = 0; i < 4; ++i) {
    order.push_back(emitter.EmitParticle(true, true));
  }
  // Each recycling swaps slots; the next one must still find the oldest, not slot 0.
  for (int i = 0; i < 8; ++i) {
    SpriteParticle* recycled = emitter.EmitParticle(true, true);
    // The list is a queue by age. Recycled particles join its end, so eight emissions go round the
    // four particles twice, and emission 4 expects the one that emission 0 recycled.
    EXPECT_EQ(recycled, order[static_cast<std::size_t>(i)]) << "emission " << i;
    order.push_back(recycled);
  }
}

TEST_F(SpriteParticlesEmitterTest, AKilledParticleLeavesItsSlotToTheLastAndEveryParticleUpdatesOncePerFrame) {
  SpriteParticlesEmitter& emitter = Counting(8);
  for (int i = 0; i < 5; ++i) {
    // A lifetime of -1 does not run out; only the third particle, with half a frame to live, dies
    // in the coming step.
    emitter.EmitParticle(false, true)->Lifetime(i == 2 ? FRAME / 2 : -1.0f);
  }
  SpriteParticle* doomed = emitter.ParticleAt(2);
  SpriteParticle* last = emitter.ParticleAt(4);
  std::vector<Engine::Vec3> before;
  for (SpriteParticle* particle : Live(emitter)) {
    particle->SetPhysics(1, 0, 0, 0, 0, 0);
  }
  host.Step(FRAME);
  EXPECT_EQ(emitter.Count(), 4);
  EXPECT_EQ(emitter.ParticleAt(2), last);
  EXPECT_EQ(static_cast<CountingParticle*>(doomed)->killed, 1);
  EXPECT_FALSE(doomed->Object().ActiveSelf());
  // The last particle changes slots in the middle of the update pass. It must be neither skipped,
  // which would leave x at 0, nor updated twice, which would give 2 * FRAME.
  for (SpriteParticle* particle : Live(emitter)) {
    EXPECT_FLOAT_EQ(particle->Object().LocalPosition().x, FRAME) << "each moved exactly one frame";
  }
}

TEST_F(SpriteParticlesEmitterTest, ThePoolNeverGrowsAndNeverHandsOutALiveParticleTwice) {
  SpriteParticlesEmitter& emitter = Counting(12);
  const std::set<SpriteParticle*> pool = [&] {
    std::set<SpriteParticle*> all;
    for (int i = 0; i < 12; ++i) {
      all.insert(emitter.ParticleAt(i));
    }
    return all;
  }();
  for (int frame = 0; frame < 600; ++frame) {
    const int emissions = Engine::Random::Range(0, 5);
    for (int i = 0; i < emissions; ++i) {
      const bool force = Engine::Random::Range(0, 2) == 0;
      // Has to be read before emitting, since afterwards the returned particle is live in any
      // case.
      const std::vector<SpriteParticle*> liveBefore = Live(emitter);
      SpriteParticle* particle = emitter.EmitParticle(force, Engine::Random::Range(0, 2) == 0);
      if (particle == nullptr) {
        // Null is allowed only for an unforced request on a full pool.
        ASSERT_FALSE(force);
        ASSERT_EQ(emitter.Count(), 12);
        continue;
      }
      particle->Lifetime(Engine::Random::Range(0.05f, 0.5f));
      ASSERT_TRUE(pool.contains(particle));
      const bool wasLive = std::find(liveBefore.begin(), liveBefore.end(), particle) != liveBefore.end();
      // A particle that was live may come back only by recycling, and then all twelve must have
      // been live.
      ASSERT_TRUE(!wasLive || static_cast<int>(liveBefore.size()) == 12) << "a live particle handed out again";
    }
    const std::vector<SpriteParticle*> live = Live(emitter);
    ASSERT_EQ(std::set<SpriteParticle*>(live.begin(), live.end()).size(), live.size());
    host.Step(FRAME);
    ASSERT_EQ(emitter.Object().ChildCount(), 12u);
  }
}

TEST_F(SpriteParticlesEmitterTest, AParticleKilledDuringItsDelayStartsAFreshEmissionWithoutIt) {
  SpriteParticlesEmitter& emitter = Counting(1);
  SpriteParticle* smoke = emitter.EmitParticle(true, true);
  smoke->Delay(3.0f);
  host.Step(FRAME);
  // The pool is full: the waiting puff is taken over by a clean emission that asks for no delay.
  SpriteParticle* overlay = emitter.EmitParticle(true, true);
  // A pool of one leaves no choice but the waiting particle. If its 3 s delay outlived the
  // takeover, it would stay switched off and not move in the next step.
  ASSERT_EQ(overlay, smoke);
  overlay->SetPhysics(1, 0, 0, 0, 0, 0);
  host.Step(FRAME);
  EXPECT_TRUE(overlay->Object().ActiveSelf());
  EXPECT_EQ(overlay->RemainingDelay(), 0.0f);
  EXPECT_FLOAT_EQ(overlay->Object().LocalPosition().x, FRAME) << "it moves from its first frame";
}

TEST_F(SpriteParticlesEmitterTest, AParticleKilledDuringItsDelayTakesTheDelayOfItsNextDrawnEmission) {
  SpriteParticlesEmitter& emitter = Counting(1);
  emitter.EmitParticle(true, true)->Delay(3.0f);
  emitter.KillAllParticles(true);
  emitter.Params()->delay = 0.5f;
  // The record's 0.5 s replaces the old 3 s and is not added to what was left. The second round
  // checks a record without a delay, where the object must be switched on at once.
  EXPECT_EQ(emitter.EmitParticle(false, false)->RemainingDelay(), 0.5f);
  emitter.KillAllParticles(true);
  emitter.Params()->delay = 0.0f;
  SpriteParticle* particle = emitter.EmitParticle(false, false);
  EXPECT_EQ(particle->RemainingDelay(), 0.0f);
  EXPECT_TRUE(particle->Object().ActiveSelf());
}

TEST_F(SpriteParticlesEmitterTest, AForgottenWaitingParticleDoesNotKeepItsWaitWhenItsSlotIsUsedAgain) {
  SpriteParticlesEmitter& emitter = Counting(2);
  emitter.EmitParticle(true, true)->Delay(3.0f);
  // The waiting particle is dropped by Clean here, not by a kill or a takeover; the next emission
  // must still begin without a delay and switched on.
  emitter.Clean();
  SpriteParticle* again = emitter.EmitParticle(true, true);
  EXPECT_EQ(again->RemainingDelay(), 0.0f);
  EXPECT_TRUE(again->Object().ActiveSelf());
}

TEST_F(SpriteParticlesEmitterTest, ATweenOfAKilledParticleDoesNotFollowItIntoItsNextLife) {
  SpriteParticlesEmitter& emitter = Counting(1);
  SpriteParticle* particle = emitter.EmitParticle(true, true);
  Engine::Tweens::LocalPositionX(particle->Object(), 5.0f, 1.0f);
  host.Step(FRAME);
  emitter.KillAllParticles(true);
  emitter.EmitAt(0, 0);
  ASSERT_EQ(emitter.EmitParticle(true, true), particle);
  host.StepFrames(10);
  // The tween was heading for x = 5 over 1 s. The pool of one gives the same object back, so a
  // tween left running would pull the new particle away from 0 within these ten frames.
  EXPECT_EQ(particle->Object().LocalPosition().x, 0.0f);
}

TEST_F(SpriteParticlesEmitterTest, AParticleWhoseClipEndedStartsItsNextLifeWithoutThatClip) {
  SpriteParticlesEmitter& emitter = Counting(1);
  emitter.EmitParticle(true, true)->SetAnimation("Pop");
  host.StepSeconds(1.1f);
  // A clean emission has no lifetime, so it was the end of the clip that killed the particle. That
  // ended state must not carry over, or the new life would end early too.
  ASSERT_EQ(emitter.Count(), 0);
  SpriteParticle* again = emitter.EmitParticle(true, true);
  EXPECT_FALSE(again->PlayingAnimation());
  host.StepFrames(3);
  EXPECT_EQ(emitter.Count(), 1) << "the ended clip does not end the new life";
}

TEST_F(SpriteParticlesEmitterTest, ACleanEmissionIsNeutral) {
  SpriteParticlesEmitter& emitter = Counting(2);
  emitter.Params()->SetXSpeed(1, 2);
  emitter.Params()->SetAlpha(0.2f, 0.2f);
  emitter.Params()->SetScale(3, 3);
  emitter.Params()->delay = 2.0f;
  emitter.EmitAt(1.5f, -2.0f);
  // A clean emission passes over the record, so the speed, alpha, scale and delay set above must
  // not show. The emit position still applies, because it belongs to the emitter, and z is a small
  // depth from 0 to 0.01.
  SpriteParticle* particle = emitter.EmitParticle(false, true);
  EXPECT_EQ(particle->RemainingLifetime(), -1.0f);
  EXPECT_EQ(particle->Velocity(), (Vec2{0, 0}));
  EXPECT_EQ(particle->CurrentAlpha(), 1.0f);
  EXPECT_EQ(particle->RemainingDelay(), 0.0f);
  EXPECT_EQ(particle->Object().LocalScale().x, 1.0f);
  EXPECT_EQ(particle->Object().LocalPosition().XY(), (Vec2{1.5f, -2.0f}));
  EXPECT_GE(particle->Object().LocalPosition().z, 0.0f);
  EXPECT_LE(particle->Object().LocalPosition().z, 0.01f);
}

TEST_F(SpriteParticlesEmitterTest, ADrawnEmissionTakesItsStartFromTheParameters) {
  SpriteParticlesEmitter& emitter = Counting(2);
  SpriteParticleParams& p = *emitter.Params();
  // Ranges with equal ends turn each draw into a known value, so the results can be compared
  // exactly.
  p.lifetime = {2, 2};
  p.delay = 0.25f;
  p.scale = {1.5f, 1.5f};
  p.angle = {30, 30};
  p.alpha = {0.5f, 0.5f};
  p.speedX = {1, 1};
  p.speedY = {-2, -2};
  p.angularSpeed = {10, 10};
  p.gravity = -1;
  p.animated = true;
  p.animationNames = {"Still"};
  SpriteParticle* particle = emitter.EmitParticle(false, false);
  EXPECT_EQ(particle->RemainingLifetime(), 2.0f);
  EXPECT_EQ(particle->RemainingDelay(), 0.25f);
  // A delayed particle stays switched off until its wait is over, although its velocity, alpha and
  // clip are already set.
  EXPECT_FALSE(particle->Object().ActiveSelf());
  EXPECT_EQ(particle->Object().LocalScale().y, 1.5f);
  EXPECT_EQ(particle->Object().LocalRotation(), 30.0f);
  EXPECT_EQ(particle->CurrentAlpha(), 0.5f);
  EXPECT_EQ(particle->Velocity(), (Vec2{1, -2}));
  EXPECT_EQ(particle->AngularVelocity(), 10.0f);
  EXPECT_TRUE(particle->PlayingAnimation());
}

struct AdvScaleCase {
  Vec2 min;
  Vec2 max;
  // The limits the emitted scale must keep; they differ from min and max where those bounds are
  // passed over.
  Vec2 lowest;
  Vec2 highest;
};

void PrintTo(const AdvScaleCase& c, std::ostream* os) {
  *os << "from (" << c.min.x << ", " << c.min.y << ") to (" << c.max.x << ", " << c.max.y << ")";
}

class AdvancedScaleTest : public SpriteParticlesEmitterTest, public testing::WithParamInterface<AdvScaleCase> {};

TEST_P(AdvancedScaleTest, AnEvenScaleHandsTheChoiceToThePerAxisBounds) {
  SpriteParticlesEmitter& emitter = Counting(1);
  emitter.Params()->SetAdvScale(GetParam().min.x, GetParam().max.x, GetParam().min.y, GetParam().max.y);
  for (int i = 0; i < 50; ++i) {
    const Engine::Vec3 scale = emitter.EmitParticle(true, false)->Object().LocalScale();
    EXPECT_GE(scale.x, GetParam().lowest.x);
    EXPECT_LE(scale.x, GetParam().highest.x);
    EXPECT_GE(scale.y, GetParam().lowest.y);
    EXPECT_LE(scale.y, GetParam().highest.y);
  }
}

// The plain scale keeps its default of 1 to 1. Per-axis bounds with equal ends, (2, 3) to (2, 3),
// are passed over and the scale stays 1; bounds that differ are used, giving x from 1 to 2 and y
// from 2 to 3.
INSTANTIATE_TEST_SUITE_P(Bounds, AdvancedScaleTest,
                         testing::Values(AdvScaleCase{{2, 3}, {2, 3}, {1, 1}, {1, 1}},
                                         AdvScaleCase{{1, 2}, {2, 3}, {1, 2}, {2, 3}}));

TEST_F(SpriteParticlesEmitterTest, AnEmitObjectIsFollowedWhileEmitAtObjectReadsItOnce) {
  SpriteParticlesEmitter& emitter = Counting(4);
  SceneObject& chimney = SceneObject::Create("Chimney");
  chimney.SetLocalPosition({1, 1, 0});
  // Copies the position (1, 1) now, so moving the object afterwards has no effect.
  emitter.EmitAtObject(chimney);
  chimney.SetLocalPosition({5, 5, 0});
  EXPECT_EQ(emitter.EmitParticle(false, true)->Object().LocalPosition().XY(), (Vec2{1, 1}));
  emitter.EmitAt(0, 0);
  // Keeps hold of the object instead and reads its position at each emission.
  emitter.EmitObject(&chimney);
  EXPECT_EQ(emitter.EmitParticle(false, true)->Object().LocalPosition().XY(), (Vec2{5, 5}));
  chimney.SetLocalPosition({-2, 3, 0});
  EXPECT_EQ(emitter.EmitParticle(false, true)->Object().LocalPosition().XY(), (Vec2{-2, 3}));
}

TEST_F(SpriteParticlesEmitterTest, AParentHoldsTheLiveParticlesAndAKilledOneReturnsUnderTheEmitter) {
  SpriteParticlesEmitter& emitter = Counting(2);
  SceneObject& layer = SceneObject::Create("Layer");
  layer.SetLocalPosition({10, 0, 0});
  emitter.Parent(&layer);
  emitter.EmitAt(3, 4);
  SpriteParticle* particle = emitter.EmitParticle(false, true);
  EXPECT_EQ(particle->Object().Parent(), &layer);
  // The emit position is taken as local to the parent: the layer's offset of 10 is not subtracted,
  // so in the world the particle stands at x = 13.
  EXPECT_EQ(particle->Object().LocalPosition().XY(), (Vec2{3, 4}));
  emitter.KillAllParticles(false);
  EXPECT_EQ(particle->Object().Parent(), &emitter.Object());
  EXPECT_EQ(static_cast<CountingParticle*>(particle)->killed, 1);
}

TEST_F(SpriteParticlesEmitterTest, SettersChangeTheParametersEvenWhileEmissionReadsTheAlternative) {
  SpriteParticlesEmitter& emitter = Counting(2);
  auto alternative = std::make_shared<SpriteParticleParams>();
  alternative->SetXSpeed(7, 7);
  emitter.AlternativeParams(alternative);
  // Setters write to the emitter's own record even while an alternative is set, but a drawn
  // emission reads the alternative: 1 is stored here and 7 is emitted.
  emitter.SetXSpeed(1, 1);
  emitter.Lifetime(3);
  EXPECT_EQ(emitter.Params()->speedX.min, 1.0f);
  EXPECT_EQ(emitter.Params()->lifetime.max, 3.0f);
  EXPECT_EQ(alternative->speedX.min, 7.0f);
  EXPECT_EQ(emitter.EmitParticle(false, false)->Velocity().x, 7.0f);
}

TEST_F(SpriteParticlesEmitterTest, EmittersSharingARecordSeeEachOthersChanges) {
  SpriteParticlesEmitter& a = Counting(1);
  SpriteParticlesEmitter& b = Counting(1);
  // Hands over the record itself, not a copy, so a setter on one emitter shows in the other.
  b.Params(a.Params());
  a.Gravity(-3);
  EXPECT_EQ(b.Params()->gravity, -3.0f);
}

TEST_F(SpriteParticlesEmitterTest, ABurstStopsAtTheFirstRefusalAndEndsAFlow) {
  SpriteParticlesEmitter& emitter = Counting(4);
  int called = 0;
  // With false as the last argument the flow emits nothing at once, so the burst finds all four
  // slots free.
  emitter.Flow(-1, 1, -1, false);
  // The emissions of a burst are not forced: the fifth is refused, and the callback has run four
  // times, not ten.
  emitter.Explode(10, [&](SpriteParticle&) { ++called; });
  EXPECT_EQ(called, 4);
  EXPECT_EQ(emitter.Mode(), eEmitterMode::EXPLODE);
}

TEST_F(SpriteParticlesEmitterTest, ABurstOrFlowSwitchesTheEmitterOn) {
  SpriteParticlesEmitter& emitter = Counting(4);
  emitter.Object().SetActive(false);
  emitter.Explode(1);
  EXPECT_TRUE(emitter.Object().ActiveSelf());
  // Switching on must also put the emitter on the manager's list, and only once, or its particles
  // would not be updated properly.
  EXPECT_EQ(SpriteParticlesManager::Instance().Emitters().size(), 1u);
}

TEST_F(SpriteParticlesEmitterTest, AFlowEmitsAtItsRateInGameTimeUntilItsTotal) {
  SpriteParticlesEmitter& emitter = Counting(16);
  int called = 0;
  // Three per tick and seven in all, with the first tick inside this call.
  emitter.Flow(-1, 3, 7, true, [&](SpriteParticle&) { ++called; });
  EXPECT_EQ(called, 3);
  EXPECT_EQ(emitter.FlowCounter(), 3);
  // Frames of 0.05 s: a tick every second frame.
  host.Step(0.05f);
  EXPECT_EQ(emitter.FlowCounter(), 3);
  host.Step(0.05f);
  EXPECT_EQ(emitter.FlowCounter(), 6);
  host.StepFrames(2, 0.05f);
  // Six are out, so this tick emits only 7 - 6 = 1 of its three. The flow is still on; the next
  // tick, two frames later, finds nothing left and ends it.
  EXPECT_EQ(emitter.FlowCounter(), 7);
  EXPECT_EQ(emitter.Mode(), eEmitterMode::FLOW);
  host.StepFrames(2, 0.05f);
  EXPECT_EQ(emitter.Mode(), eEmitterMode::NONE);
  EXPECT_EQ(called, 3) << "later ticks do not call back";
  EXPECT_EQ(emitter.Count(), 7);
}

TEST_F(SpriteParticlesEmitterTest, AnEndlessFlowKeepsItsRateAtAnyFrameRate) {
  for (const float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
    SpriteParticlesEmitter& emitter = Counting(64);
    // With 100 s to live no particle dies, and about nine of 64 slots are used, so the counter
    // depends on the timing alone.
    emitter.Params()->lifetime = {100, 100};
    emitter.Flow(0.25f, 1, -1, true);
    host.StepSeconds(2.0f, frame);
    // One tick at the start plus 2 / 0.25 = 8 more make 9; the margin covers a tick that falls
    // right at the end.
    EXPECT_NEAR(emitter.FlowCounter(), 9, 1) << "frame " << frame;
    Engine::DestroyImmediate(emitter.Object());
  }
}

TEST_F(SpriteParticlesEmitterTest, AFlowNeverAsksForMoreThanThePoolPerTick) {
  SpriteParticlesEmitter& emitter = Counting(4);
  emitter.Flow(0.1f, 10, -1, true);
  EXPECT_EQ(emitter.Count(), 4);
  // The ten asked for are cut to the four the pool holds, and the counter rises by four, not ten.
  EXPECT_EQ(emitter.FlowCounter(), 4);
}

TEST_F(SpriteParticlesEmitterTest, AFlowTicksEveryFrameWhenTimeStandsStill) {
  SpriteParticlesEmitter& emitter = Counting(16);
  emitter.Params()->lifetime = {100, 100};
  emitter.Flow(0.5f, 1, -1, false);
  // At time scale 0 no game time passes, so an interval of 0.5 s would never run out. The flow
  // then ticks once per frame, and as it had no tick at the start, five frames give exactly 5.
  host.GetRuntime().GetClock().SetTimeScale(0.0f);
  host.StepFrames(5);
  EXPECT_EQ(emitter.FlowCounter(), 5);
}

TEST_F(SpriteParticlesEmitterTest, TheManagerDrivesEveryActiveEmitterOncePerFrameAndForgetsDisabledOnes) {
  SpriteParticlesEmitter& a = Counting(2);
  SpriteParticlesEmitter& b = Counting(2);
  SpriteParticle* pa = a.EmitParticle(false, true);
  SpriteParticle* pb = b.EmitParticle(false, true);
  pa->SetPhysics(1, 0, 0, 0, 0, 0);
  pb->SetPhysics(1, 0, 0, 0, 0, 0);
  EXPECT_EQ(SpriteParticlesManager::Instance().Emitters().size(), 2u);
  b.SetEnabled(false);
  EXPECT_EQ(SpriteParticlesManager::Instance().Emitters().size(), 1u);
  host.StepFrames(3);
  // Three steps must mean three updates; an emitter driven twice per frame would give 6 * FRAME.
  // The particle of the disabled emitter is no longer moved at all.
  EXPECT_FLOAT_EQ(pa->Object().LocalPosition().x, 3 * FRAME);
  EXPECT_EQ(pb->Object().LocalPosition().x, 0.0f);
}

TEST_F(SpriteParticlesEmitterTest, AnEmitterWithoutATemplateDoesNothing) {
  auto& emitter = SceneObject::Create("Bare").AddComponent<SpriteParticlesEmitter>();
  EXPECT_FALSE(emitter.HasPool());
  // Force does not help without a pool, so callers must expect null even from a forced emission.
  EXPECT_EQ(emitter.EmitParticle(true, true), nullptr);
  emitter.Explode(3);
  host.StepFrames(2);
  EXPECT_EQ(emitter.Count(), 0);
}

TEST_F(SpriteParticlesEmitterTest, AnUnknownTemplateIsReportedAndMakesNoPool) {
  auto& emitter = SceneObject::Create("Wrong").AddComponent<SpriteParticlesEmitter>();
  emitter.SetParticlePrefab("No Such Particle", 4);
  // A wrong name costs an error in the log and leaves the emitter like one that was never given a
  // template.
  EXPECT_FALSE(emitter.HasPool());
  EXPECT_TRUE(host.Logged(Engine::LogLevel::Error, "Particle template \"No Such Particle\" is unknown; the emitter shows nothing."));
}

TEST_F(SpriteParticlesEmitterTest, TearingDownTheSceneMakesNoNewManager) {
  host.BuildScene("Play", [] {
    SceneObject::Create("Emitter").AddComponent<SpriteParticlesEmitter>().SetParticlePrefab(COUNTING, 2);
  });
  ASSERT_TRUE(SpriteParticlesManager::IsAlive());
  // Replacing the scene takes down the emitter together with the manager. An emitter that goes
  // during this must not bring a manager back, and the step afterwards would show one that came
  // late.
  host.BuildScene("Empty", [] {});
  host.Step();
  EXPECT_FALSE(SpriteParticlesManager::IsAlive());
  EXPECT_TRUE(Engine::FindAll<SpriteParticlesManager>(true).empty());
}

}  // namespace
