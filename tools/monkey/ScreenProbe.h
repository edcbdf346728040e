// What the monkey sees of the game: the name of the screen shown (the scene, the dialogs
// and panels open on it), the controls a press would reach now, and whether the game is in
// the state the rescue must bring it back to.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {
class Selectable;
}

struct VisibleControl {
  Engine::Selectable* selectable;
  Engine::Vec2 pixels;  // the centre, where a press lands on it
  std::string name;
};

namespace ScreenProbe {

// "Game", "Game / Pause Dialog", "Menu / Trophy Panel", "Levels / world 2" ...
std::string Name();

// Every control a press at its centre reaches now, in draw order.
std::vector<VisibleControl> PressableControls();
// The pressable control of that name inside the top modal layer (or the screen, with none up).
const VisibleControl* FindControl(const std::vector<VisibleControl>& controls, const std::string& name);

// Whether the congratulation after the last level is up.
bool CongratulationShown();

// The game screen's level (0..62), or -1 on another screen.
int LevelShown();

// The rescue's goal: the main menu with nothing open over it; or, in a build without the
// menu or on a game screen with no way out yet, the level ready for a move with no dialog up.
bool AtHome();
bool HomeIsMenu();
// What AtHome means on the screen shown now, for the report of a soft-lock.
std::string Home();
bool HasMenu();

}  // namespace ScreenProbe
