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
  // The last PumpEvents found events (input, or the window shown, uncovered, resized...).
  bool SawEvents() const;
  // One refresh of the display the window is on, in seconds.
  double RefreshSeconds() const;
  // Null when this frame cannot be drawn (the window has no surface at the moment).
  Painter* GetPainter();
  // Shows the frame, then waits until the display is ready for the next one.
  void Present();
  // Sleeps until the next frame may begin, at the display's pace.
  void WaitForNextFrame();
  // False while the window is hidden or minimised: nothing drawn there can be seen.
  bool Showing() const;
  // Sleeps until an event arrives or the time is up (to the millisecond, rounded up).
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

// Runs frames of 1/60 s drawn offscreen at the runtime's screen size, with no window, until
// frames have run or the game asks to quit, and saves the last one as a PNG; false with error
// set when the picture cannot be made or saved.
bool RunOffscreen(Runtime& runtime, int frames, const std::string& pngPath, std::string& error);

}  // namespace Engine
