// The arithmetic that keeps the window loop at the display's pace whatever the renderer
// claims: a driver that says it waits for vertical sync and does not would otherwise let
// the loop spin at a thousand frames a second. Times are seconds on a monotonic clock.
#pragma once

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

}  // namespace Engine
