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

  static constexpr Activity Moving() { return {Kind::MOVING, NEVER}; }
  static constexpr Activity Ticking() { return {Kind::TICKING, NEVER}; }
  static constexpr Activity Drifting() { return {Kind::DRIFTING, NEVER}; }
  static constexpr Activity Resting() { return {Kind::RESTING, NEVER}; }
  // Still until that moment of the unscaled clock (Clock::UnscaledTime), which needs a frame.
  static constexpr Activity Until(double unscaledTime) { return {Kind::RESTING, unscaledTime}; }

  // The most demanding of the two: the livelier kind and the earlier moment.
  constexpr Activity With(Activity other) const {
    return {std::max(kind_, other.kind_), std::min(wakeAt_, other.wakeAt_)};
  }

  constexpr Kind GetKind() const { return kind_; }
  constexpr double WakeAt() const { return wakeAt_; }
  constexpr bool operator==(const Activity&) const = default;

 private:
  constexpr Activity(Kind kind, double wakeAt) : kind_(kind), wakeAt_(wakeAt) {}

  Kind kind_;
  double wakeAt_;
};

}  // namespace Engine
