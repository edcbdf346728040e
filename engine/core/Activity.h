// What a part of the game needs of the frames to come, so that a window loop with nothing
// to show can sleep: frames at the display's pace (it moves); its Update at the display's
// pace but pictures at a few a second (ticking: a chance rolled every frame, whose outcome
// reports itself as moving); frames at a few a second (it drifts too slowly for a step
// between them to be seen); nothing until a moment of the unscaled clock (a timer); or
// nothing until input comes. Parts report it after a frame; the loop takes the most
// demanding of them. A part that cannot tell says Moving.
#pragma once

#include <algorithm>
#include <limits>

namespace Engine {

class Activity {
 public:
  enum class Kind { RESTING, DRIFTING, TICKING, MOVING };  // by how much they ask, least first

  static constexpr double NEVER = std::numeric_limits<double>::infinity();
  // A drift's frames, unless it says how fast it goes.
  static constexpr double DRIFT_SECONDS = 0.1;

  static constexpr Activity Moving() { return {Kind::MOVING, NEVER, NEVER}; }
  static constexpr Activity Ticking() { return {Kind::TICKING, NEVER, NEVER}; }
  // A frame every frameSeconds shows the drift as smoothly as every refresh would.
  static constexpr Activity Drifting(double frameSeconds = DRIFT_SECONDS) {
    return {Kind::DRIFTING, NEVER, frameSeconds};
  }
  // A drift of that many pixels a second (of the reference screen) steps a pixel a frame.
  static Activity DriftingAt(double pixelsPerSecond) {
    constexpr double SLOWEST = 0.5;
    return Drifting(pixelsPerSecond > 1.0 / SLOWEST ? 1.0 / pixelsPerSecond : SLOWEST);
  }
  static constexpr Activity Resting() { return {Kind::RESTING, NEVER, NEVER}; }
  // Still until that moment of the unscaled clock (Clock::UnscaledTime), which needs a frame.
  static constexpr Activity Until(double unscaledTime) { return {Kind::RESTING, unscaledTime, NEVER}; }

  // The most demanding of the two: the livelier kind, the earlier moment, the faster drift.
  constexpr Activity With(Activity other) const {
    return {std::max(kind_, other.kind_), std::min(wakeAt_, other.wakeAt_),
            std::min(driftSeconds_, other.driftSeconds_)};
  }

  constexpr Kind GetKind() const { return kind_; }
  constexpr double WakeAt() const { return wakeAt_; }
  // Seconds between the frames a drift needs; NEVER without one.
  constexpr double DriftSeconds() const { return driftSeconds_; }
  constexpr bool operator==(const Activity&) const = default;

 private:
  constexpr Activity(Kind kind, double wakeAt, double driftSeconds)
      : kind_(kind), wakeAt_(wakeAt), driftSeconds_(driftSeconds) {}

  Kind kind_;
  double wakeAt_;
  double driftSeconds_;
};

}  // namespace Engine
