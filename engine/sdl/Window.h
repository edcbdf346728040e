// The game's window on SDL2: opens it, turns SDL events into engine input, toggles
// fullscreen (F11, Alt+Enter) and presents frames. The only place that includes SDL.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Runtime.h"

namespace Engine {

struct WindowOptions {
  std::string title = "Pairadise";
  int width = 1280;
  int height = 800;
  bool fullscreen = false;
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
  // Clears the back buffer before a frame is drawn.
  void BeginFrame();
  void Present();
  ScreenSize DrawableSize() const;
  void ToggleFullscreen();
  double NowSeconds() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Runs frames until the window closes (or maxFrames frames when it is positive).
void RunGameLoop(Runtime& runtime, Window& window, int maxFrames);

}  // namespace Engine
