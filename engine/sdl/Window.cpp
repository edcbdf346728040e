#include "engine/sdl/Window.h"

#include <SDL.h>
#include <SDL_opengl.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/DrawingChoice.h"
#include "engine/sdl/Frame.h"
#include "engine/sdl/FramePacing.h"
#include "engine/sdl/Gamepads.h"
#include "engine/sdl/WindowGeometry.h"

namespace Engine {
namespace {

// SDL's browser port also says its window is hidden as it makes it, with the page in plain
// view: only a page out of sight counts, or every level would open paused.
bool OutOfSight() {
#if defined(__EMSCRIPTEN__)
  EmscriptenVisibilityChangeEvent page{};
  return emscripten_get_visibility_status(&page) != EMSCRIPTEN_RESULT_SUCCESS || page.hidden != 0;
#else
  return true;
#endif
}

std::optional<Key> MapKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_a: return Key::A;
    case SDLK_d: return Key::D;
    case SDLK_s: return Key::S;
    case SDLK_w: return Key::W;
    case SDLK_z: return Key::Z;
    case SDLK_r: return Key::R;
    case SDLK_h: return Key::H;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_TAB: return Key::Tab;
    case SDLK_F11: return Key::F11;
    case SDLK_AC_BACK: return Key::AcBack;
    default: return std::nullopt;
  }
}


// Whether our software painter can draw straight into this surface.
bool IsPaintable(const SDL_Surface* surface) {
  return surface != nullptr && surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0x00ff0000u &&
         surface->format->Gmask == 0x0000ff00u && surface->format->Bmask == 0x000000ffu && !SDL_MUSTLOCK(surface);
}

// GL_RENDERER of the renderer's OpenGL context, which names a software rasteriser where
// the renderer itself does not; empty when the renderer does not run on OpenGL.
std::string GlRendererName() {
  if (SDL_GL_GetCurrentContext() == nullptr) {
    return {};
  }
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
  return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// Elsewhere than desktop Linux graphics cards are not found as device nodes, so there the
// renderer is always asked.
bool MayHaveGraphicsCard() {
#if defined(__linux__) && !defined(__ANDROID__)
  return HasGraphicsDeviceNodes("/dev");
#else
  return true;
#endif
}

int RefreshRateOf(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window);
  return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

// The taskbar and the window switcher show the game's own icon; a missing one costs nothing.
// It is decoded on a worker while SDL connects to the display.
std::shared_ptr<PendingPicture> StartDecodingGameIcon() {
  constexpr std::string_view ICON = "art/icon/icon.png";
  if (!Resources::Exists(ICON)) {
    return nullptr;
  }
  auto bytes = Resources::Bytes(ICON);
  return bytes ? PendingPicture::Start(std::move(*bytes), false) : nullptr;
}

void ShowGameIcon(SDL_Window* window, const std::shared_ptr<PendingPicture>& decoding) {
  std::string error;
  PixelImage unused;
  if (SDL_Surface* icon = decoding ? decoding->Take(error, unused) : nullptr) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

// The displays the environment names that SDL could not open, each with SDL's reason, such
// as "DISPLAY=:1 (x11 not available)"; empty when it names none. SDL passes over a display
// it cannot open and keeps no reason, so each is asked for again by its driver.
std::string RefusedDisplays() {
  static constexpr struct {
    const char* variable;
    const char* driver;
  } DISPLAYS[] = {{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}};
  std::string refused;
  for (const auto& display : DISPLAYS) {
    const char* name = SDL_getenv(display.variable);
    if (name == nullptr || *name == '\0') {
      continue;
    }
    SDL_ClearError();
    std::string reason = SDL_VideoInit(display.driver) == 0 ? "SDL opened it only when asked again" : SDL_GetError();
    SDL_VideoQuit();
    refused += (refused.empty() ? "" : ", ") + std::string(display.variable) + "=" + name + " (" + reason + ")";
  }
  return refused;
}

// Whether Ctrl+C or SIGTERM came. Once any part of SDL with events is up (the sound is), SDL
// holds those signals and turns them into a quit event, which only a read of its events sees.
bool StopAsked() { return SDL_WasInit(SDL_INIT_EVENTS) != 0 && SDL_QuitRequested(); }

}  // namespace

// Without a graphics card the window is drawn by our software painter into the window's own
// surface: SDL's software renderer would be several times slower.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // null when drawing into the window's surface
  // The window's surface as the software painter last drew into it; SDL replaces it on a
  // resize and on entering or leaving fullscreen.
  struct SurfaceShape {
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    bool operator==(const SurfaceShape&) const = default;
  };
  SurfaceShape painted;
  std::unique_ptr<Painter> painter;
  SoftwarePainter* softwarePainter = nullptr;  // painter, when it draws into the surface
  // The system may have lost what the window showed (uncovered, resized, shown again): the
  // next frame shows the whole picture, not only what was drawn again.
  bool showWholeSurface = true;
  std::vector<SDL_Rect> repaintedRects;
  bool fullscreen = false;
  std::function<void(bool)> fullscreenChanged;
  bool vsync = false;  // what the renderer claims; it may not wait at all
  bool sawEvents = false;
  FramePacer pacer{RefreshInterval(0), Seconds()};
  Gamepads gamepads;

  static double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  }

  void FollowDisplay() { pacer.SetInterval(FrameInterval(RefreshRateOf(window), vsync)); }

  // Sleeps until the next frame may begin, to well under a millisecond.
  void Pace() {
    const double now = Seconds();
    const double until = pacer.NextFrameAt(now);
    const WaitPlan plan = PlanWait(now, until);
    if (plan.sleepSeconds > 0.0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(plan.sleepSeconds));
    }
    // The rest in one nap, again if it woke early: each wake costs the system a switch,
    // and the cadence does not drift by a nap that overruns, as the pacer counts from when
    // frames were due. Naps rather than yields: on a busy machine a yield returns at once,
    // and the loop would burn the rest of the wait on a core.
    for (double moment = Seconds(); moment < until; moment = Seconds()) {
      std::this_thread::sleep_for(std::chrono::duration<double>(until - moment));
    }
  }

  ScreenSize Drawable() const {
    int width = 1, height = 1;
    if (renderer != nullptr) {
      SDL_GetRendererOutputSize(renderer, &width, &height);
    } else if (SDL_Surface* current = SDL_GetWindowSurface(window)) {
      width = current->w;
      height = current->h;
    }
    return {std::max(width, 1), std::max(height, 1)};
  }

  // Window coordinates to drawable pixels with the origin at the bottom left.
  Vec2 ToPixels(int x, int y) const {
    ScreenSize size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return WindowPointToPixels({static_cast<float>(x), static_cast<float>(y)}, size, Drawable());
  }

  Vec2 TouchToPixels(float nx, float ny) const {
    const ScreenSize drawable = Drawable();
    return {nx * static_cast<float>(drawable.width), (1.0f - ny) * static_cast<float>(drawable.height)};
  }

  // Picks how to draw: a graphics card's renderer, else our painter on the window's surface,
  // else whatever renderer SDL can make (a system without a surface of its own for windows).
  bool ChooseDrawing(std::string& error) {
    constexpr Uint32 ACCELERATED = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    if (MayHaveGraphicsCard()) {
      renderer = SDL_CreateRenderer(window, -1, ACCELERATED);
    }
    SDL_RendererInfo info{};
    RendererFacts facts;
    std::string glRenderer;
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
      glRenderer = GlRendererName();
      facts = {true, (info.flags & SDL_RENDERER_SOFTWARE) != 0, info.name != nullptr ? info.name : "", glRenderer};
    }
    if (ChooseDrawingPath(facts) == DrawingPath::SoftwarePainter) {
      if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
      }
      // Our painter's picture goes to the window as it is; SDL would otherwise copy it
      // through a texture of the very renderer just left for being slow.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      if (IsPaintable(SDL_GetWindowSurface(window))) {
        // The painter draws premultiplied pictures only; the workers make them so.
        Texture::PremultiplyWhenDecoding(true);
        return true;
      }
      renderer = SDL_CreateRenderer(window, -1, ACCELERATED);
      if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
      }
    }
    if (renderer == nullptr) {
      error = std::string("Could not create a renderer: ") + SDL_GetError();
      return false;
    }
    vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    painter = std::make_unique<SdlPainter>(renderer);
    return true;
  }

  // Null when there is nothing to draw into this frame: SDL could not make the window's
  // surface (it may at some sizes, or while the display reconfigures).
  Painter* CurrentPainter() {
    if (renderer != nullptr) {
      return painter.get();
    }
    // A resize frees the surface our painter draws into, and SDL often hands out the new
    // one at the same address: only a surface known to be the same, pixels and shape, is
    // drawn into again.
    SDL_Surface* current = SDL_GetWindowSurface(window);
    if (!IsPaintable(current)) {
      DropSurfacePainter();
      return nullptr;
    }
    const SurfaceShape shape{current, current->pixels, current->w, current->h, current->pitch};
    if (!painter || shape != painted) {
      painted = shape;
      auto software = std::make_unique<SoftwarePainter>(static_cast<std::uint32_t*>(current->pixels), current->w,
                                                        current->h, current->pitch);
      softwarePainter = software.get();
      painter = std::move(software);
      showWholeSurface = true;
    }
    return painter.get();
  }

  // The window's surface is about to be replaced, or already was: the painter must not
  // touch its pixels again.
  void DropSurfacePainter() {
    if (renderer == nullptr) {
      painter.reset();
      softwarePainter = nullptr;
    }
  }

  // Sends the window only the boxes the painter drew again: on a still menu that is a small
  // part of the picture, and every pixel sent costs the display server a copy.
  void ShowSurface() {
    if (showWholeSurface || softwarePainter == nullptr) {
      SDL_UpdateWindowSurface(window);
      showWholeSurface = false;
      return;
    }
    repaintedRects.clear();
    for (const PixelBox& box : softwarePainter->Repainted()) {
      repaintedRects.push_back({box.left, box.top, box.right - box.left, box.bottom - box.top});
    }
    if (!repaintedRects.empty()) {
      SDL_UpdateWindowSurfaceRects(window, repaintedRects.data(), static_cast<int>(repaintedRects.size()));
    }
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  const std::shared_ptr<PendingPicture> icon = StartDecodingGameIcon();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("Pairadise needs a display and could not find one (") + SDL_GetError() +
            "). To run without a display, set SDL_VIDEODRIVER=offscreen.";
    return nullptr;
  }
  // Without a display SDL quietly falls back to a driver that shows nothing; a game running
  // unseen would look like a hang, so that only happens when someone asked for it.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const bool invisible = driver == "offscreen" || driver == "dummy";
  if (invisible && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    const std::string refused = RefusedDisplays();
    error = refused.empty() ? "Pairadise needs a display and could not find one (no X11 or Wayland session)."
                            : "Pairadise could not open the display: " + refused + ".";
    error += " To run without a display, set SDL_VIDEODRIVER=offscreen, or use --screenshot FILE.";
    return nullptr;
  }
  // Touch drives the primary pointer; mouse events made up from touches would double it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  auto impl = std::make_unique<Impl>();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  impl->fullscreen = options.fullscreen;
  impl->fullscreenChanged = options.fullscreenChanged;
  ScreenSize size{options.width, options.height};
  if (size.width <= 0 || size.height <= 0) {
    SDL_Rect usable;
    size = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? FittingWindowSize({usable.w, usable.h}) : ScreenSize{};
  }
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.width, size.height, flags);
  if (impl->window == nullptr) {
    error = std::string("Could not open the game window: ") + SDL_GetError();
    return nullptr;
  }
  if (!impl->ChooseDrawing(error)) {
    SDL_DestroyWindow(impl->window);
    return nullptr;
  }
  ShowGameIcon(impl->window, icon);
  impl->FollowDisplay();
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::~Window() {
  impl_->painter.reset();
  if (impl_->renderer != nullptr) {
    SDL_DestroyRenderer(impl_->renderer);
  }
  if (impl_->window != nullptr) {
    SDL_DestroyWindow(impl_->window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PumpEvents(InputState& input) {
  SDL_Event event;
  bool running = true;
  impl_->sawEvents = false;
  while (SDL_PollEvent(&event) != 0) {
    impl_->sawEvents = true;
    switch (event.type) {
      case SDL_QUIT: running = false; break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_DISPLAY_CHANGED: impl_->FollowDisplay(); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            impl_->DropSurfacePainter();
            impl_->showWholeSurface = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN: impl_->showWholeSurface = true; break;
          case SDL_WINDOWEVENT_HIDDEN:  // also a browser page hidden behind another tab
            if (!OutOfSight()) {
              break;
            }
            [[fallthrough]];
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: input.Queue({InputEvent::Kind::FocusLost, Key::Count, {}}); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            impl_->showWholeSurface = true;
            input.Queue({InputEvent::Kind::FocusGained, Key::Count, {}});
            break;
          default: break;
        }
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode code = event.key.keysym.sym;
        const bool altEnter = code == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0;
        if ((code == SDLK_F11 || altEnter) && event.key.repeat == 0) {
          ToggleFullscreen();
        }
        if (auto key = MapKey(code); key && event.key.repeat == 0 && !altEnter) {
          input.Queue({InputEvent::Kind::KeyPressed, *key, {}});
        }
        break;
      }
      case SDL_KEYUP:
        if (auto key = MapKey(event.key.keysym.sym)) {
          input.Queue({InputEvent::Kind::KeyReleased, *key, {}});
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          input.Queue({InputEvent::Kind::PointerPressed, Key::Count, impl_->ToPixels(event.button.x, event.button.y)});
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          input.Queue({InputEvent::Kind::PointerReleased, Key::Count, impl_->ToPixels(event.button.x, event.button.y)});
        }
        break;
      case SDL_MOUSEMOTION:
        input.Queue({InputEvent::Kind::PointerMoved, Key::Count, impl_->ToPixels(event.motion.x, event.motion.y)});
        break;
      case SDL_FINGERDOWN:
        input.Queue({InputEvent::Kind::PointerPressed, Key::Count, impl_->TouchToPixels(event.tfinger.x, event.tfinger.y)});
        break;
      case SDL_FINGERUP:
        input.Queue({InputEvent::Kind::PointerReleased, Key::Count, impl_->TouchToPixels(event.tfinger.x, event.tfinger.y)});
        break;
      case SDL_FINGERMOTION:
        input.Queue({InputEvent::Kind::PointerMoved, Key::Count, impl_->TouchToPixels(event.tfinger.x, event.tfinger.y)});
        break;
      case SDL_MOUSEWHEEL: {
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.Queue({InputEvent::Kind::WheelTurned, Key::Count, Vec2{event.wheel.preciseX, event.wheel.preciseY} * flip});
        break;
      }
      default: impl_->gamepads.Handle(event, input); break;
    }
  }
  return running;
}

Painter* Window::GetPainter() { return impl_->CurrentPainter(); }

void Window::Present() {
  if (impl_->renderer != nullptr) {
    SDL_RenderPresent(impl_->renderer);
  } else {
    impl_->ShowSurface();
  }
}

void Window::WaitForNextFrame() { impl_->Pace(); }

bool Window::Showing() const {
  return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void Window::WaitForEvents(double seconds) {
  const int milliseconds = static_cast<int>(std::ceil(seconds * 1000.0));
  if (milliseconds > 0) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
  }
}

bool Window::SawEvents() const { return impl_->sawEvents; }

double Window::RefreshSeconds() const { return impl_->pacer.Interval(); }

ScreenSize Window::DrawableSize() const {
  return impl_->Drawable();
}

float Window::PixelDensity() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(impl_->window, &width, &height);
  return width > 0 ? static_cast<float>(impl_->Drawable().width) / static_cast<float>(width) : 1.0f;
}

void Window::ToggleFullscreen() {
  impl_->DropSurfacePainter();
  impl_->fullscreen = !impl_->fullscreen;
  SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (impl_->fullscreenChanged) {
    impl_->fullscreenChanged(impl_->fullscreen);
  }
}

bool Window::Fullscreen() const { return impl_->fullscreen; }

double Window::NowSeconds() const { return Impl::Seconds(); }

bool RunOffscreen(Runtime& runtime, int frames, const std::string& pngPath, std::string& error) {
  const ScreenSize size = runtime.GetScreenSize();
  auto target = OffscreenTarget::Open(size.width, size.height, error);
  if (!target) {
    return false;
  }
  for (int frame = 0; frame < frames && !runtime.QuitRequested(); ++frame) {
    if (StopAsked()) {
      error = "Stopped after " + std::to_string(frame) + " of " + std::to_string(frames) +
              " frames; no screenshot was saved.";
      return false;
    }
    runtime.Step(1.0f / 60.0f);
    DrawFrame(runtime, target->GetPainter());
  }
  if (!target->SavePng(pngPath, error)) {
    error = "Could not save the screenshot " + pngPath + ": " + error;
    return false;
  }
  return true;
}

}  // namespace Engine
