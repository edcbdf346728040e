/*
 * Turns the display's rate and the game's reported activity into moments on the loop's clock.
 * FrameSchedule decides after each step whether to draw and whether the next step keeps the
 * display's cadence or waits for a set time; FramePacer holds that cadence, and PlanWait splits a
 * wait in two. Pacer and schedule both carry state between frames.
 */
#include "engine/sdl/FramePacing.h"

#include <algorithm>

namespace Engine {

double RefreshInterval(int refreshRate) {
  return 1.0 / static_cast<double>(refreshRate > 0 ? refreshRate : ASSUMED_REFRESH_RATE);
}

double FrameInterval(int refreshRate, bool rendererWaitsForSync) {
  // At 60 Hz this allows frames 15 ms apart instead of 16.7.
  constexpr double SYNC_ALLOWANCE = 0.9;
  return RefreshInterval(refreshRate) * (rendererWaitsForSync ? SYNC_ALLOWANCE : 1.0);
}

double FramePacer::NextFrameAt(double now) {
  due_ += interval_;
  // Far behind (a stall) or far ahead (the interval shrank): start the cadence over.
  if (due_ < now - interval_ || due_ > now + interval_) {
    // With a 16 ms interval and now at 150, a due time of 116 becomes 150 and one of 200 becomes
    // 166.
    due_ = std::max(now, std::min(due_, now + interval_));
  }
  return due_;
}

WaitPlan PlanWait(double now, double until) {
  const double remaining = until - now;
  if (remaining <= 0.0) {
    return {};
  }
  // 10 ms left gives 9.5 asleep and 0.5 fine; 0.3 ms left is all fine.
  const double sleep = std::max(0.0, remaining - FINE_WAIT_SECONDS);
  return {sleep, remaining - sleep};
}

FrameSchedule::Plan FrameSchedule::AfterStep(const Activity& activity, double now, double unscaledNow, bool showing,
                                             bool mustDraw) {
  // A frame's steps are read against the moment the previous one stood still until.
  constexpr double TIMER_TOLERANCE = 1e-4;
  // Taking the livelier of two steps draws once more after motion stops; it relies on the order of
  // Kind's values.
  const Activity::Kind kind = std::max(activity.GetKind(), previous_.GetKind());
  const bool timerDue = previous_.WakeAt() <= unscaledNow + TIMER_TOLERANCE;
  const double drift = std::min(activity.DriftSeconds(), previous_.DriftSeconds());
  const bool driftDue = drift < Activity::NEVER && now - lastDrawn_ >= drift - TIMER_TOLERANCE;
  Plan plan;
  plan.draw = showing && (mustDraw || kind == Activity::Kind::MOVING || timerDue || driftDue);
  if (plan.draw) {
    lastDrawn_ = now;
  }
  previous_ = activity;
  // Carries the wake time from the game's unscaled clock to the loop's; an overdue timer means
  // now.
  const double timerAt = now + std::max(activity.WakeAt() - unscaledNow, 0.0);
  if (!showing) {
    const double longest = kind >= Activity::Kind::DRIFTING ? HIDDEN_SECONDS : LONGEST_SLEEP_SECONDS;
    plan.paced = false;
    plan.nextAt = std::min(now + longest, timerAt);
    return plan;
  }
  switch (kind) {
    case Activity::Kind::MOVING:
    case Activity::Kind::TICKING: plan.paced = true; break;
    case Activity::Kind::DRIFTING:
      plan.paced = false;
      plan.nextAt = std::min(lastDrawn_ + activity.DriftSeconds(), timerAt);
      break;
    case Activity::Kind::RESTING:
      plan.paced = false;
      plan.nextAt = std::min(now + LONGEST_SLEEP_SECONDS, timerAt);
      break;
  }
  return plan;
}

}  // namespace Engine
