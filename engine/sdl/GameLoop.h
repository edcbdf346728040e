// The window's frames: one frame of the running game at a time, so that one loop serves
// both drivers: the desktop's, which calls it in turn and sleeps between frames as the
// frame schedule says (sdl/FramePacing.h: at the display's pace while something moves, at
// a few frames a second while only slow scenery drifts, until an event or a timer at rest),
// and the browser's, which calls it once per display refresh.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/sdl/FirstFrameClock.h"
#include "engine/sdl/FramePacing.h"
#include "engine/sdl/Window.h"

namespace Engine {

class GameLoop {
 public:
  // On the desktop the game may switch the window to fullscreen and back while it runs
  // (Application::SetFullscreen) until the loop's end; the browser's page decides that
  // itself.
  GameLoop(Runtime& runtime, Window& window, int maxFrames);

  // Reads the input, steps the game by the time since the last frame and draws it if there
  // is anything new to see; false once the game is over: the window closed, the game asked
  // to quit (Application::Quit), or maxFrames frames have run when it is positive.
  bool Step();
  // What the last Step planned: whether it drew, and when the next frame is due.
  const FrameSchedule::Plan& Plan() const { return plan_; }

 private:
  // Sound waits while the window cannot be seen.
  void FollowShowing(bool showing);

  Runtime& runtime_;
  Window& window_;
  int maxFrames_;
  int frames_ = 0;
  double last_;
  bool showing_ = true;
  FrameSchedule schedule_;
  FrameSchedule::Plan plan_;
  FirstFrameClock firstFrame_;
};

// Runs the game's frames until the game is over, calls atGameEnd while the runtime still
// stands (the game's last word, such as a save), then closes the window before the runtime
// goes. On the desktop that happens before this returns; in the browser this returns at
// once and the page calls the frames from then on, so the loop owns what it runs.
void RunGameLoop(std::unique_ptr<Runtime> runtime, std::unique_ptr<Window> window, int maxFrames,
                 std::function<void()> atGameEnd = {});

}  // namespace Engine
