// The window loop's pacing arithmetic: how long a frame lasts and when the next may begin.
#include <gtest/gtest.h>

#include "engine/sdl/FramePacing.h"

namespace {

using Engine::FramePacer;

TEST(FramePacing, IntervalFollowsTheDisplayAndAssumesSixtyHertzWhenUnknown) {
  struct Case {
    int refreshRate;
    bool rendererWaits;
    double interval;
  };
  const Case cases[] = {
      {60, false, 1.0 / 60.0}, {144, false, 1.0 / 144.0}, {0, false, 1.0 / 60.0},
      {-1, false, 1.0 / 60.0}, {60, true, 0.9 / 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refreshRate);
    EXPECT_DOUBLE_EQ(Engine::FrameInterval(c.refreshRate, c.rendererWaits), c.interval);
  }
}

TEST(FramePacing, AQuickFrameWaitsForTheNextIntervalAndASlowOneDoesNot) {
  FramePacer pacer(0.01, 100.0);
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(100.002), 100.01);  // done early: wait the rest
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(100.01), 100.02);
  // Late by less than a frame: go at once, and the cadence stays where it was.
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(100.035), 100.03);
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(100.036), 100.04);
}

TEST(FramePacing, AStallStartsTheCadenceOverInsteadOfRushingToCatchUp) {
  FramePacer pacer(0.01, 100.0);
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(101.0), 101.0);
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(101.001), 101.01);
  // A shorter interval (a faster display) never leaves the next frame further off than one.
  pacer.SetInterval(0.001);
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(101.002), 101.003);
}

TEST(FramePacing, WaitSleepsMostOfTheWayAndWaitsTheLastMomentFinely) {
  struct Case {
    double now;
    double until;
    double sleep;
    double fine;
  };
  const Case cases[] = {
      {0.0, 0.010, 0.010 - Engine::FINE_WAIT_SECONDS, Engine::FINE_WAIT_SECONDS},
      {0.0, 0.0003, 0.0, 0.0003},  // too close to sleep
      {0.0, 0.0, 0.0, 0.0},
      {0.5, 0.2, 0.0, 0.0},        // already late
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.until);
    const Engine::WaitPlan plan = Engine::PlanWait(c.now, c.until);
    EXPECT_NEAR(plan.sleepSeconds, c.sleep, 1e-12);
    EXPECT_NEAR(plan.fineSeconds, c.fine, 1e-12);
  }
}

}  // namespace
