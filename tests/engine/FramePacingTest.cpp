// The window loop's pacing arithmetic: how long a frame lasts and when the next may begin.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/FramePacing.h"

namespace {

using Engine::FramePacer;

// Rates of 0 and below count as unknown and give 1/60 s. When the renderer waits as well, the
// interval is cut to nine tenths: at 60 Hz that is 15 ms instead of about 16.7.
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
  // An interval of 10 ms, with the cadence starting at 100.0. Each answer is the previous due time
  // plus one interval, so the first is 100.01 however early the frame was done.
  FramePacer pacer(0.01, 100.0);
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(100.002), 100.01);  // done early: wait the rest
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(100.01), 100.02);
  // Late by less than a frame: go at once, and the cadence stays where it was.
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(100.035), 100.03);
  // Counted from the due time 100.03 and not from the late moment 100.035, so the small delay does
  // not shift later frames.
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(100.036), 100.04);
}

TEST(FramePacing, AStallStartsTheCadenceOverInsteadOfRushingToCatchUp) {
  FramePacer pacer(0.01, 100.0);
  // The frame was due at 100.01 and is almost a second late. Keeping the old cadence would make
  // about a hundred frames due at once, so the answer is the present moment and the next frame
  // counts from there: 101.01.
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(101.0), 101.0);
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(101.001), 101.01);
  // A shorter interval (a faster display) never leaves the next frame further off than one.
  pacer.SetInterval(0.001);
  // Adding the new interval to the last due time would give 101.011, nine intervals away, so the
  // answer is capped at now plus one interval: 101.002 + 0.001.
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(101.002), 101.003);
}

// The two parts add up to the time left, and neither goes below zero when the moment has passed. A
// rest shorter than FINE_WAIT_SECONDS is waited out finely as a whole.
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

// The frame schedule: which frames are drawn and when the next one is due, for a run of
// frames each reporting an activity.

using Engine::Activity;
using Engine::FrameSchedule;

constexpr double REFRESH = 1.0 / 60.0;
constexpr double DRIFT = Activity::DRIFT_SECONDS;

// One step of the loop and the answer expected for it. The defaults describe a visible window
// without events whose frame is drawn and paced by the refresh, so a row such as {REFRESH, moving}
// states only what it needs.
struct Frame {
  double now;  // the loop's clock; the game's unscaled clock reads the same here
  Activity activity;
  bool showing = true;
  bool events = false;
  // What the schedule should answer.
  bool draw = true;
  // A paced frame is followed by one at the next refresh; otherwise the loop may sleep until
  // nextAt.
  bool paced = true;
  double nextAt = 0.0;  // when not paced
};

struct FrameRun {
  const char* name;
  std::vector<Frame> frames;
};

TEST(FrameSchedule, DrawsWhatChangesAndSleepsUntilTheNextChange) {
  const Activity moving = Activity::Moving();
  // With() joins two activities: ticking asks for a step at each refresh, while the drift sets how
  // often the result is drawn.
  const Activity ticking = Activity::Ticking().With(Activity::Drifting());
  const Activity drifting = Activity::Drifting();
  const Activity resting = Activity::Resting();
  // The rows of a run build on each other. In the drift run, the step at DRIFT + 0.03 is not drawn
  // and still answers 2 * DRIFT, because the pace counts from the last drawn frame and not from
  // the last step. In the run at rest, a timer at 5.0 seen at 1.0 answers 2.0: the sleep is cut to
  // its longest, one second. A hidden window draws nothing even when an event arrives, but a timer
  // still wakes it.
  const FrameRun runs[] = {
      {"moving parts get every refresh drawn",
       {{0.0, moving}, {REFRESH, moving}, {2 * REFRESH, moving}}},
      {"the frame after the motion ended is drawn, then the loop sleeps",
       {{0.0, moving},
        {REFRESH, resting},
        {2 * REFRESH, resting, true, false, false, false, 2 * REFRESH + FrameSchedule::LONGEST_SLEEP_SECONDS}}},
      {"a drift is drawn a few times a second",
       {{0.0, drifting, true, true, true, false, DRIFT},
        {DRIFT, drifting, true, false, true, false, 2 * DRIFT},
        {DRIFT + 0.03, drifting, true, false, false, false, 2 * DRIFT}}},
      {"ticking parts are stepped every refresh but drawn at the drift's pace",
       {{0.0, ticking, true, true, true, true},
        {REFRESH, ticking, true, false, false, true},
        {DRIFT, ticking, true, false, true, true}}},
      {"the fastest drift sets the pace",
       {{0.0, drifting.With(Activity::Drifting(0.04)), true, true, true, false, 0.04},
        {0.04, drifting.With(Activity::Drifting(0.04)), true, false, true, false, 0.08}}},
      {"ticking without a drift draws only what moves",
       {{0.0, Activity::Ticking(), true, true, true, true},
        {1.0, Activity::Ticking(), true, false, false, true},
        {1.0 + REFRESH, moving, true, false, true, true}}},
      {"a timer wakes the loop and its frame is drawn",
       {{0.0, Activity::Until(0.8), true, true, true, false, 0.8},
        {0.8, resting, true, false, true, false, 0.8 + FrameSchedule::LONGEST_SLEEP_SECONDS}}},
      {"at rest the loop still looks now and then",
       {{0.0, Activity::Until(5.0), true, true, true, false, FrameSchedule::LONGEST_SLEEP_SECONDS},
        {1.0, Activity::Until(5.0), true, false, false, false, 2.0}}},
      {"a timer sooner than the drift's next frame comes first",
       {{0.0, drifting.With(Activity::Until(0.05)), true, true, true, false, 0.05}}},
      {"an event is drawn even at rest",
       {{0.0, resting, true, true, true, false, FrameSchedule::LONGEST_SLEEP_SECONDS},
        {0.5, resting, true, true, true, false, 0.5 + FrameSchedule::LONGEST_SLEEP_SECONDS}}},
      {"a hidden window draws nothing and steps moving parts only now and then",
       {{0.0, moving, false, true, false, false, FrameSchedule::HIDDEN_SECONDS},
        {0.5, Activity::Until(0.6), false, false, false, false, 0.6},
        {0.6, resting, false, false, false, false, 0.6 + FrameSchedule::LONGEST_SLEEP_SECONDS}}},
  };
  for (const FrameRun& run : runs) {
    SCOPED_TRACE(run.name);
    // Each run needs a schedule of its own, because the answers depend on earlier frames: the
    // first frame is drawn even at rest, and so is the one after a motion ends.
    FrameSchedule schedule;
    for (std::size_t i = 0; i < run.frames.size(); ++i) {
      SCOPED_TRACE(i);
      const Frame& frame = run.frames[i];
      // The same time is passed for both clocks, so a timer's moment and the loop's moment can be
      // compared directly in the table.
      const FrameSchedule::Plan plan =
          schedule.AfterStep(frame.activity, frame.now, frame.now, frame.showing, frame.events);
      EXPECT_EQ(plan.draw, frame.draw);
      EXPECT_EQ(plan.paced, frame.paced);
      // nextAt has no meaning for a paced frame, so it is compared only where the loop would
      // sleep.
      if (!frame.paced) {
        EXPECT_NEAR(plan.nextAt, frame.nextAt, 1e-9);
      }
    }
  }
}

}  // namespace
