/*
 * Runs coroutine routines on a clock that moves only when a test steps the host. StartRoutine runs
 * the body at once up to its first wait, and later steps resume it when that wait is over.
 * Components record their progress in a journal or a flag, which the tests compare between steps,
 * and the runtime's count of running routines shows whether a finished or stopped one was let go.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Engine::HeadlessHost;
using Engine::Routine;
using Engine::SceneObject;
using Journal = std::vector<std::string>;

struct Sequencer : Engine::Component {
  Journal journal;

  Routine Steps() {
    journal.push_back("begin");
    co_await Engine::NextFrame{};
    // Writing the frame number into the journal pins down the frame of the resumption, not just
    // its order.
    journal.push_back("frame " + std::to_string(Engine::Time::FrameCount()));
    co_await Engine::WaitForSeconds{0.5f};
    journal.push_back("half a second");
    // The nested routine starts within the same frame, and this one goes on in the frame in which
    // the nested one ends, with no extra frame on either side.
    co_await Inner();
    journal.push_back("end");
  }

  Routine Inner() {
    journal.push_back("inner");
    co_await Engine::NextFrame{};
    journal.push_back("inner done");
  }

  Routine Forever() {
    for (;;) {
      journal.push_back("tick");
      co_await Engine::NextFrame{};
    }
  }

  Routine Failing() {
    co_await Engine::NextFrame{};
    throw std::runtime_error("boom");
  }
};

TEST(Routine, RunsAtOnceThenWaitsFramesAndSecondsAndNests) {
  HeadlessHost host;
  auto& sequencer = SceneObject::Create("s").AddComponent<Sequencer>();
  sequencer.StartRoutine(sequencer.Steps());
  EXPECT_EQ(sequencer.journal, (Journal{"begin"}));
  host.Step(0.1f);
  EXPECT_EQ(sequencer.journal.back(), "frame 1");
  host.StepFrames(4, 0.1f);  // 0.4 s after the wait began
  EXPECT_EQ(sequencer.journal.back(), "frame 1");
  // The wait began during the first step, so that step's 0.1 s does not count: four steps make 0.4
  // s, and this fifth one reaches 0.5 s.
  host.Step(0.1f);
  EXPECT_EQ(sequencer.journal, (Journal{"begin", "frame 1", "half a second", "inner"}));
  host.Step(0.1f);
  EXPECT_EQ(sequencer.journal, (Journal{"begin", "frame 1", "half a second", "inner", "inner done", "end"}));
  EXPECT_EQ(host.GetRuntime().RunningRoutineCount(), 0u);
}

TEST(Routine, AZeroSecondWaitStillLastsAFrame) {
  struct Zero : Engine::Component {
    int stage = 0;
    Routine Run() {
      co_await Engine::WaitForSeconds{0.0f};
      stage = 1;
    }
    // Starting from inside Update puts the wait in the middle of frame 1, where a wait of zero
    // could run out before the frame does. The frame check is what keeps it to one start, since
    // stage is still 0 when frame 2 begins.
    void Update() override {
      if (stage == 0 && Engine::Time::FrameCount() == 1) {
        StartRoutine(Run());
      }
    }
  };
  HeadlessHost host;
  auto& zero = SceneObject::Create("z").AddComponent<Zero>();
  host.Step();
  EXPECT_EQ(zero.stage, 0);
  host.Step();
  EXPECT_EQ(zero.stage, 1);
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
  HeadlessHost host;
  SceneObject& object = SceneObject::Create("s");
  auto& sequencer = object.AddComponent<Sequencer>();
  sequencer.StartRoutine(sequencer.Forever());
  host.Step();
  object.SetActive(false);
  host.StepFrames(3);
  object.SetActive(true);
  host.StepFrames(3);
  // One tick comes from the start and one from the first step. The six frames after that add none,
  // so activating the object again does not revive a routine that deactivation stopped.
  EXPECT_EQ(sequencer.journal, (Journal{"tick", "tick"}));

  sequencer.StartRoutine(sequencer.Forever());
  // From here on both references dangle, so only the runtime's count may be read.
  Engine::DestroyImmediate(object);
  host.StepFrames(3);
  EXPECT_EQ(host.GetRuntime().RunningRoutineCount(), 0u);
}

TEST(Routine, CanBeStoppedByHand) {
  HeadlessHost host;
  auto& sequencer = SceneObject::Create("s").AddComponent<Sequencer>();
  const Engine::RoutineId id = sequencer.StartRoutine(sequencer.Forever());
  sequencer.StopRoutine(id);
  host.StepFrames(2);
  // The single tick was written by StartRoutine itself, before the routine could be stopped.
  EXPECT_EQ(sequencer.journal, (Journal{"tick"}));
}

TEST(Routine, AnExceptionEndsTheRoutineWithAnError) {
  HeadlessHost host;
  auto& sequencer = SceneObject::Create("s").AddComponent<Sequencer>();
  sequencer.StartRoutine(sequencer.Failing());
  // The throw comes in the first of these frames; the second shows that the host keeps stepping
  // afterwards.
  host.StepFrames(2);
  EXPECT_TRUE(host.Logged(Engine::LogLevel::Error, "A routine stopped on an exception: boom"));
  EXPECT_EQ(host.GetRuntime().RunningRoutineCount(), 0u);
}

TEST(Routine, RefusesToStartOnAnInactiveObject) {
  HeadlessHost host;
  SceneObject& object = SceneObject::Create("s");
  auto& sequencer = object.AddComponent<Sequencer>();
  object.SetActive(false);
  // Zero is the id of a refused start. The empty journal shows that calling Forever() only creates
  // the routine: its body does not run until it is started.
  EXPECT_EQ(sequencer.StartRoutine(sequencer.Forever()), 0u);
  EXPECT_TRUE(sequencer.journal.empty());
  EXPECT_EQ(host.LogTexts(Engine::LogLevel::Warning).size(), 1u);
}

TEST(Routine, WaitUntilResumesWhenTheConditionHolds) {
  struct Waiter : Engine::Component {
    bool ready = false;
    bool resumed = false;
    Routine Run() {
      // The condition is a callable, not a value, so it can be asked again on later frames and
      // sees the change made to ready from outside.
      co_await Engine::WaitUntil{[this] { return ready; }};
      resumed = true;
    }
  };
  HeadlessHost host;
  auto& waiter = SceneObject::Create("w").AddComponent<Waiter>();
  waiter.StartRoutine(waiter.Run());
  host.StepFrames(3);
  EXPECT_FALSE(waiter.resumed);
  waiter.ready = true;
  host.Step();
  EXPECT_TRUE(waiter.resumed);
}

}  // namespace
