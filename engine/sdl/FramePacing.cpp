/*
 * Turns a refresh rate into an interval, the interval into due times, and a due time into a sleep
 * plus a fine wait.
 */
#include "engine/sdl/FramePacing.h"

#include <algorithm>

namespace Engine {

double RefreshInterval(int refreshRate) {
  return 1.0 / static_cast<double>(refreshRate > 0 ? refreshRate : ASSUMED_REFRESH_RATE);
}

double FrameInterval(int refreshRate, bool rendererWaitsForSync) {
  constexpr double SYNC_ALLOWANCE = 0.9;
  return RefreshInterval(refreshRate) * (rendererWaitsForSync ? SYNC_ALLOWANCE : 1.0);
}

double FramePacer::NextFrameAt(double now) {
  due_ += interval_;
  // Far behind (a stall) or far ahead (the interval shrank): start the cadence over.
  if (due_ < now - interval_ || due_ > now + interval_) {
    // With an interval of 0.016, a due time of 1.016 at now 1.050 becomes 1.050; one of 1.100
    // becomes 1.066.
    due_ = std::max(now, std::min(due_, now + interval_));
  }
  return due_;
}

WaitPlan PlanWait(double now, double until) {
  const double remaining = until - now;
  if (remaining <= 0.0) {
    return {};
  }
  const double sleep = std::max(0.0, remaining - FINE_WAIT_SECONDS);
  return {sleep, remaining - sleep};
}

}  // namespace Engine
