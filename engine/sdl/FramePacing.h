// The arithmetic that keeps the window loop at the display's pace whatever the renderer
// claims: a driver that says it waits for vertical sync and does not would otherwise let
// the loop spin at a thousand frames a second. Times are seconds on a monotonic clock.
#pragma once

#include "engine/core/Activity.h"

namespace Engine {

inline constexpr int ASSUMED_REFRESH_RATE = 60;

// One refresh of a display running at refreshRate hertz; 60 Hz when the rate is unknown
// (zero or less).
double RefreshInterval(int refreshRate);

// The shortest time between frames. Where the renderer waits for vertical sync itself a
// little less than a refresh is allowed, so a rate rounded down by the system (59 Hz for
// 59.94) never makes the loop miss every other refresh.
double FrameInterval(int refreshRate, bool rendererWaitsForSync);

// When frames may begin: one interval after the last began. A frame that ran late by less
// than an interval keeps the cadence; one later than that starts it over from now, so a
// stall is never followed by a burst of frames catching up.
class FramePacer {
 public:
  FramePacer(double interval, double now) : interval_(interval), due_(now) {}

  void SetInterval(double interval) { interval_ = interval; }
  double Interval() const { return interval_; }
  // Called once a frame is shown; when the next one may begin (now or earlier: at once).
  double NextFrameAt(double now);

 private:
  double interval_;
  double due_;  // when the current frame was allowed to begin
};

// How to wait until a moment: sleep most of the way, since a sleep may overrun by a
// fraction of a millisecond, then wait out the rest finely.
struct WaitPlan {
  double sleepSeconds = 0.0;
  double fineSeconds = 0.0;
};

inline constexpr double FINE_WAIT_SECONDS = 0.0005;

WaitPlan PlanWait(double now, double until);

// Which frames the window loop steps and draws, from what the game reports after each one
// (core/Activity.h), so that a game with nothing new to show sleeps instead of drawing the
// same picture again. Moving or ticking parts get a step every refresh; the loop draws
// every frame while something moves, the frame after it stopped, a frame a timer asked
// for and one after any event; drifting parts get a frame as often as the fastest drift
// asks (Activity::DriftSeconds), ticking ones too; at rest the
// loop waits for an event or the next timer. A hidden window draws nothing and steps only
// every HIDDEN_SECONDS (sooner for a timer), so the game's timers still run.
class FrameSchedule {
 public:
  static constexpr double HIDDEN_SECONDS = 0.5;
  // Even at rest the loop looks again this often, should a part have said too little.
  static constexpr double LONGEST_SLEEP_SECONDS = 1.0;

  struct Plan {
    bool draw = true;
    // The next frame at the display's cadence (FramePacer), or else not before nextAt
    // unless an event comes first.
    bool paced = true;
    double nextAt = 0.0;
  };

  // After a frame stepped at now (seconds on the loop's clock), when the game's unscaled
  // clock read unscaledNow, asked for activity. mustDraw: the first frame, or events came.
  Plan AfterStep(const Activity& activity, double now, double unscaledNow, bool showing, bool mustDraw);

 private:
  Activity previous_ = Activity::Resting();
  double lastDrawn_ = 0.0;
};

}  // namespace Engine
