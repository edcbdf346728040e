// The way back a player who is lost would take: let go of everything, press Escape to close
// what is open, and on a screen that has no Escape back (a dialog that ignores it, the game
// screen under a menu) press the button that leads home, once every half second, until the
// game is home (ScreenProbe::AtHome): the main menu, or in a build without one, the game
// screen ready for a move. Not home within the limit is a soft-lock.
#pragma once

#include <cstdint>
#include <string>

#include "tools/monkey/EventLog.h"
#include "tools/monkey/Hands.h"

class Rescue {
 public:
  // Frames between two steps of the way back: every fade and pop of the game is over by then.
  static constexpr int STEP_FRAMES = 30;

  Rescue(Hands& hands, EventLog& log) : hands_(hands), log_(log) {}

  void Begin(std::uint64_t frame);
  // Called once a frame, before the frame runs; true once home.
  bool Frame(std::uint64_t frame);
  std::uint64_t Started() const { return started_; }

 private:
  void TakeAStep();
  void Press(const std::string& control);
  void TapEscape();

  Hands& hands_;
  EventLog& log_;
  std::uint64_t frame_ = 0;
  std::uint64_t started_ = 0;
  int framesToStep_ = 0;
};
