// The game's window on SDL2: opens it (by default the largest 16:10 that fits the display,
// resizable, drawn at the full pixel size of high-DPI screens, in step with the display),
// turns SDL events into engine input (a touch is the primary pointer; the wheel; gamepads
// through sdl/Gamepads.h), toggles fullscreen (F11, Alt+Enter) and presents frames.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Painter.h"
#include "engine/sdl/FirstFrameClock.h"

namespace Engine {

struct WindowOptions {
  std::string title = "Pairadise";
  // 0 x 0: FittingWindowSize of the display's usable area (engine/sdl/WindowGeometry.h).
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  // Called after the player switched fullscreen on or off (F11, Alt+Enter), to remember it.
  std::function<void(bool fullscreen)> fullscreenChanged;
};

class Window {
 public:
  // Returns null and fills error when no window can be opened (no display, say).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Queues this frame's input; false once the player closed the window.
  bool PumpEvents(InputState& input);
  // Null when this frame cannot be drawn (the window has no surface at the moment).
  Painter* GetPainter();
  // Shows the frame, then waits until the display is ready for the next one.
  void Present();
  // Sleeps until the next frame may begin, at the display's pace.
  void WaitForNextFrame();
  // False while the window is hidden or minimised: nothing drawn there can be seen.
  bool Showing() const;
  // Sleeps until an event arrives or the time is up.
  void WaitForEvents(double seconds);
  ScreenSize DrawableSize() const;
  // Drawn pixels per window pixel across (2 on a double-density display).
  float PixelDensity() const;
  void ToggleFullscreen();
  bool Fullscreen() const;
  double NowSeconds() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// One frame of the running game at a time, so that one loop serves both drivers: the
// desktop's, which calls it in turn at the display's pace, and the browser's, which calls it
// once per display refresh.
class GameLoop {
 public:
  // On the desktop the game may switch the window to fullscreen and back while it runs
  // (Application::SetFullscreen) until the loop's end; the browser's page decides that
  // itself.
  GameLoop(Runtime& runtime, Window& window, int maxFrames);

  // Reads the input, steps the game by the time since the last frame and draws it; false
  // once the game is over: the window closed, the game asked to quit (Application::Quit),
  // or maxFrames frames have run when it is positive.
  bool Step();

 private:
  Runtime& runtime_;
  Window& window_;
  int maxFrames_;
  int frames_ = 0;
  double last_;
  FirstFrameClock firstFrame_;
};

// Runs the game's frames until the game is over, calls atGameEnd while the runtime still
// stands (the game's last word, such as a save), then closes the window before the runtime
// goes. On the desktop that happens before this returns; in the browser this returns at
// once and the page calls the frames from then on, so the loop owns what it runs.
void RunGameLoop(std::unique_ptr<Runtime> runtime, std::unique_ptr<Window> window, int maxFrames,
                 std::function<void()> atGameEnd = {});

// Runs frames of 1/60 s drawn offscreen at the runtime's screen size, with no window, until
// frames have run or the game asks to quit, and saves the last one as a PNG; false with error
// set when the picture cannot be made or saved.
bool RunOffscreen(Runtime& runtime, int frames, const std::string& pngPath, std::string& error);

}  // namespace Engine
