// The random player: keys, presses, drags, swipes, the wheel, the gamepad, window
// resizes and the window losing its focus, at a pace that changes every few seconds between a person's (one act now and
// then), a frantic one (an act every frame or two) and bursts of dozens of events in one
// frame; in its steering spells, a player who means it: pressing the controls on screen,
// the focused one with Enter, or picking a level to play; and in its solving spells one
// who knows the way: a level picked and played by its solution, to the win and beyond.
// With the last level open, a solving spell is now and then the finale: the last level
// played to its win, on through "Next" to the congratulation, which is then left to chance.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "tools/monkey/EventLog.h"
#include "tools/monkey/Hands.h"
#include "tools/monkey/MonkeyRandom.h"

class GameController;

class ChaosInput {
 public:
  ChaosInput(MonkeyRandom& random, Hands& hands, EventLog& log) : random_(random), hands_(hands), log_(log) {}

  // The finale's level, its win, the win dialog and what it brings take about this long; it
  // begins only where the next rescue leaves it that much.
  static constexpr std::uint64_t FINALE_FRAMES = 1200;

  // Called once a frame, before the frame runs; the rescue comes back after framesToRescue.
  void Frame(std::uint64_t frame, std::uint64_t framesToRescue);

 private:
  enum class Pace { Human, Frantic, Burst, Steering, Solving };

  void ChoosePace();
  void Act(bool instant);
  void Steer();
  void Solve();
  // The finale's way from the win on; true while it has the spell in hand.
  bool SeeTheFinaleThrough(GameController& game);

  void Tap(Engine::Key key);
  void TapKey(bool instant);
  void GoBack(bool instant);
  void TapPointer(Engine::Vec2 at, bool instant);
  void Drag(Engine::Vec2 from, Engine::Vec2 to, int frames);
  void Swipe();
  void TurnWheel();
  void TapGamepad(bool instant);
  void FlickStick();
  void Resize();
  void LeaveWindow(bool instant);
  void PressAControl();
  void ChooseLevel(int level);
  static bool LastLevelOpen();

  Engine::Vec2 AnyPoint();
  int HoldFrames(bool instant);

  MonkeyRandom& random_;
  Hands& hands_;
  EventLog& log_;
  std::uint64_t frame_ = 0;
  std::uint64_t framesToRescue_ = 0;
  Pace pace_ = Pace::Human;
  int paceFramesLeft_ = 0;
  int waitFrames_ = 0;
  bool finale_ = false;
  std::map<std::string, int> pressed_;  // presses by the control's name
};
