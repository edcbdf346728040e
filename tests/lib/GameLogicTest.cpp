/*
 * Drives the update scheduler frame by frame and checks which time steps reach the objects
 * registered with it. Without a custom frequency the frame time is passed straight on; with one,
 * frame time is gathered and paid out in steps of fixed length. The fixture registers a recorder
 * that stores each step it receives. The later tests use a component that registers itself, and
 * check that it leaves when destroyed and that doing so does not bring the scheduler back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "lib/gamelogic/GameLogic.h"
#include "lib/gamelogic/UpdateableMonoBehaviour.h"

namespace {

using Engine::HeadlessHost;
using Engine::SceneObject;
using Lib::GameLogic::GameLogic;
using Lib::GameLogic::IUpdateableObject;
using Lib::GameLogic::UpdateableMonoBehaviour;

struct Steps : IUpdateableObject {
  std::vector<float> dts;
  void OnUpdate(float dt) override { dts.push_back(dt); }
};

class GameLogicTest : public testing::Test {
 protected:
  GameLogicTest() : logic(GameLogic::Instance()) { logic.RegisterUpdateableObject(steps); }
  // Members are built in this order: the host first, then the scheduler that lives in its scene,
  // then the recorder, which the constructor body registers.
  HeadlessHost host;
  GameLogic& logic;
  Steps steps;
};

TEST_F(GameLogicTest, WithoutACustomFrequencyEveryFrameIsAStep) {
  host.StepFrames(3, 0.125f);
  EXPECT_EQ(steps.dts, (std::vector<float>{0.125f, 0.125f, 0.125f}));
  EXPECT_EQ(logic.Object().Name(), "Lib.GameLogic.GameLogic");
}

TEST_F(GameLogicTest, AFixedStepDrivesObjectsAtThatStep) {
  logic.UseCustomUpdateFrequency(true);
  logic.CustomUpdateFrequency(0.5f);
  host.Step();
  steps.dts.clear();
  host.StepFrames(120);
  // A range, as the many frame times added up carry rounding errors, and a step due at the very
  // end can fall on either side of it.
  ASSERT_GE(steps.dts.size(), 3u);
  ASSERT_LE(steps.dts.size(), 4u);
  for (const float dt : steps.dts) {
    EXPECT_FLOAT_EQ(dt, 0.5f);
  }
}

TEST_F(GameLogicTest, ALongFrameTakesOneStepAndCarriesTheRest) {
  logic.UseCustomUpdateFrequency(true);
  logic.CustomUpdateFrequency(0.5f);
  host.Step(0.0f);
  // Frames are clamped to a third of a second, so a 1.2 s frame is a scaled one.
  Engine::Time::SetTimeScale(4.0f);
  // 0.3 s at scale 4 gathers 1.2 s. One step of 0.5 is taken and 0.7 stays; the next empty frame
  // takes another and leaves 0.2, too little for a third.
  host.Step(0.3f);
  EXPECT_EQ(steps.dts, std::vector<float>{0.5f});
  Engine::Time::SetTimeScale(1.0f);
  host.Step(0.0f);
  EXPECT_EQ(steps.dts, (std::vector<float>{0.5f, 0.5f}));
  host.Step(0.0f);
  EXPECT_EQ(steps.dts.size(), 2u);
}

TEST_F(GameLogicTest, ANewStepKeepsTheRemainderOfTheGatheredTime) {
  logic.UseCustomUpdateFrequency(true);
  host.StepFrames(6, 0.125f);  // 0.75 s gathered towards a step of 1 s
  EXPECT_TRUE(steps.dts.empty());
  logic.CustomUpdateFrequency(0.5f);  // 0.25 s left
  // 0.25 + 0.125 = 0.375 is short of the step, and the next frame reaches 0.5 exactly, which is
  // enough. Had the full 0.75 s been kept, this frame would already have stepped.
  host.Step(0.125f);
  EXPECT_TRUE(steps.dts.empty());
  host.Step(0.125f);
  EXPECT_EQ(steps.dts, std::vector<float>{0.5f});
}

TEST_F(GameLogicTest, AZeroStepDoesNotPoisonTheTimer) {
  logic.UseCustomUpdateFrequency(true);
  host.StepFrames(3, 0.125f);
  // A remainder by zero is NaN, which would stay in the timer and fail each later comparison, so
  // no step would come again.
  logic.CustomUpdateFrequency(0.0f);
  logic.CustomUpdateFrequency(0.25f);
  host.StepFrames(2, 0.125f);
  EXPECT_EQ(steps.dts, std::vector<float>{0.25f});
}

TEST_F(GameLogicTest, AnObjectIsRegisteredOnceAndCanLeave) {
  // The fixture has registered it already; counted twice, two frames would give four steps.
  logic.RegisterUpdateableObject(steps);
  host.StepFrames(2);
  EXPECT_EQ(steps.dts.size(), 2u);
  logic.DeregisterUpdateableObject(steps);
  host.Step();
  EXPECT_EQ(steps.dts.size(), 2u);
}

class Mover : public UpdateableMonoBehaviour {
 public:
  int initialized = 0;
  float moved = 0.0f;
  void Initialize() override { ++initialized; }
  void OnUpdate(float dt) override { moved += dt; }
};

TEST(UpdateableMonoBehaviour, RegistersBeforeItsFirstFrameAndLeavesWhenDestroyed) {
  HeadlessHost host;
  EXPECT_FALSE(GameLogic::IsAlive());
  SceneObject& object = SceneObject::Create("Mover");
  Mover& mover = object.AddComponent<Mover>();
  host.Step(0.125f);
  EXPECT_TRUE(GameLogic::IsAlive());
  EXPECT_EQ(mover.initialized, 1);
  host.StepFrames(2, 0.125f);
  // Three frames have run, yet only two are counted: the first one starts the mover and its
  // scheduler without an OnUpdate.
  EXPECT_FLOAT_EQ(mover.moved, 0.25f);
  Engine::DestroyImmediate(object);
  // Nothing is asserted here; a mover still registered would be called after its memory was freed.
  host.StepFrames(2, 0.125f);
}

TEST(UpdateableMonoBehaviour, LeavesTheSchedulerEvenAfterADuplicateWasDestroyed) {
  HeadlessHost host;
  SceneObject& object = SceneObject::Create("Mover");
  object.AddComponent<Mover>();
  host.Step(0.125f);
  // A second scheduler must not displace the first. If its end made IsAlive() false, the mover
  // could no longer find the scheduler it has to leave.
  SceneObject::Create("Second scheduler").AddComponent<GameLogic>();
  Engine::DestroyImmediate(object);
  // The scheduler must no longer drive the destroyed mover, whose memory is gone by now.
  host.StepFrames(2, 0.125f);
  EXPECT_TRUE(GameLogic::IsAlive());
}

TEST(UpdateableMonoBehaviour, TearingTheSceneDownMakesNoFreshScheduler) {
  HeadlessHost host;
  host.BuildScene("Only", [] { SceneObject::Create("Mover").AddComponent<Mover>(); });
  host.GetRuntime().RegisterScene("Next", [] {});
  host.Step();
  Engine::Scenes::Load("Next");
  host.Step();
  EXPECT_FALSE(GameLogic::IsAlive());
  // An empty scene shows that the mover, on its way out, did not create a new scheduler object.
  EXPECT_TRUE(host.GetRuntime().Roots().empty());
}

}  // namespace
