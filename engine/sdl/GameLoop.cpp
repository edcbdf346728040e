#include "engine/sdl/GameLoop.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/SafeArea.h"
#include "engine/render/PictureDecoder.h"
#include "engine/sdl/FirstFramePictures.h"
#include "engine/sdl/Frame.h"

namespace Engine {

GameLoop::GameLoop(Runtime& runtime, Window& window, int maxFrames)
    : runtime_(runtime), window_(window), maxFrames_(maxFrames), last_(window.NowSeconds()) {
  HoldPicturesAsAsked();
#if !defined(__EMSCRIPTEN__)
  runtime.SetFullscreenSwitch([&window](bool) { window.ToggleFullscreen(); },
                              [&window] { return window.Fullscreen(); });
#endif
}

bool GameLoop::Step() {
  if (maxFrames_ > 0 && frames_ >= maxFrames_) {
    return false;
  }
  ++frames_;
  if (!window_.PumpEvents(runtime_.GetInput())) {
    return false;
  }
  runtime_.SetScreenSize(window_.DrawableSize());
  SafeArea::SetPixelDensity(window_.PixelDensity());
  const double now = window_.NowSeconds();
  const double elapsed = now - last_;
  // A wait for an event or a timer was nothing's frame time: it counts in full.
  const double idle = plan_.paced ? 0.0 : std::max(0.0, elapsed - window_.RefreshSeconds());
  runtime_.Step(static_cast<float>(elapsed), static_cast<float>(idle));
  last_ = now;
  const bool showing = window_.Showing();
  FollowShowing(showing);
  Audio::RestWhenSilent(now);
  plan_ = schedule_.AfterStep(runtime_.NextActivity(), now, runtime_.GetClock().UnscaledTime(), showing,
                              frames_ == 1 || window_.SawEvents());
  if (plan_.draw) {
    if (frames_ == 1) {
      DecodeShownPicturesFirst();
    }
    if (Painter* painter = window_.GetPainter()) {
      DrawFrame(runtime_, *painter);
      window_.Present();
      firstFrame_.FramePresented();
    }
  }
  if (frames_ == 1) {
    ReleaseHeldPictures();
  }
  return !runtime_.QuitRequested();
}

void GameLoop::FollowShowing(bool showing) {
  if (showing != showing_) {
    showing_ = showing;
    Audio::SetHidden(!showing);
  }
}

#if defined(__EMSCRIPTEN__)

void RunGameLoop(std::unique_ptr<Runtime> runtime, std::unique_ptr<Window> window, int maxFrames,
                 std::function<void()> atGameEnd) {
  // The browser owns the loop: it calls a frame before each repaint of the page, which also
  // paces it, and a wait of ours would freeze the page. The game lives as long as the page.
  // Frames with nothing new are stepped but not drawn, and a hidden page gets no calls.
  struct Game {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Window> window;
    GameLoop loop;
    std::function<void()> atGameEnd;
  };
  static Game* game = nullptr;
  Runtime& running = *runtime;
  Window& shown = *window;
  game = new Game{std::move(runtime), std::move(window), GameLoop(running, shown, maxFrames),
                  std::move(atGameEnd)};
  emscripten_set_main_loop(
      [] {
        if (!game->loop.Step()) {
          emscripten_cancel_main_loop();
          if (game->atGameEnd) {
            game->atGameEnd();
          }
          game->window.reset();
        }
      },
      0, false);
}

#else

void RunGameLoop(std::unique_ptr<Runtime> runtime, std::unique_ptr<Window> window, int maxFrames,
                 std::function<void()> atGameEnd) {
  GameLoop loop(*runtime, *window, maxFrames);
  while (loop.Step()) {
    if (loop.Plan().paced) {
      window->WaitForNextFrame();
    } else {
      window->WaitForEvents(loop.Plan().nextAt - window->NowSeconds());
    }
  }
  if (atGameEnd) {
    atGameEnd();
  }
  // What is left of the game no longer reaches the window.
  runtime->SetFullscreenSwitch({}, {});
  window.reset();
  runtime.reset();
}

#endif

}  // namespace Engine
