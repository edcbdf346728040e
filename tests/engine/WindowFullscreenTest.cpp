// F11 and Alt+Enter switch fullscreen through the window's own event pump, and each switch
// is reported, so the game can remember it for the next start.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/sdl/GameLoop.h"

namespace {

void PushKey(SDL_Keycode code, Uint16 modifiers) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = code;
  key.key.keysym.mod = modifiers;
  SDL_PushEvent(&key);
}

TEST(WindowFullscreen, F11AndAltEnterSwitchItAndEverySwitchIsReported) {
  // SDL's dummy display, as in SdlInputTest: the offscreen one leaks its graphics libraries.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::vector<bool> reported;
  Engine::WindowOptions options;
  options.fullscreenChanged = [&reported](bool fullscreen) { reported.push_back(fullscreen); };
  std::string error;
  std::unique_ptr<Engine::Window> window = Engine::Window::Open(options, error);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!window) {
    GTEST_SKIP() << "no window: " << error;
  }
  Engine::InputState input;
  PushKey(SDLK_F11, KMOD_NONE);
  ASSERT_TRUE(window->PumpEvents(input));
  PushKey(SDLK_RETURN, KMOD_LALT);
  ASSERT_TRUE(window->PumpEvents(input));
  PushKey(SDLK_RETURN, KMOD_NONE);  // Enter alone is the game's, not the window's
  ASSERT_TRUE(window->PumpEvents(input));
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

}  // namespace

// While the loop runs the game may switch the window itself (the settings' switch), and
// the switch is reported as a key's is; a game without that loop cannot.
TEST(WindowFullscreen, TheGameSwitchesItThroughItsLoop) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::vector<bool> reported;
  Engine::WindowOptions options;
  options.fullscreenChanged = [&reported](bool fullscreen) { reported.push_back(fullscreen); };
  std::string error;
  std::unique_ptr<Engine::Window> window = Engine::Window::Open(options, error);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!window) {
    GTEST_SKIP() << "no window: " << error;
  }
  Engine::Runtime runtime;
  EXPECT_FALSE(runtime.CanSwitchFullscreen());
  Engine::GameLoop loop(runtime, *window, 1);
  ASSERT_TRUE(runtime.CanSwitchFullscreen());
  runtime.SetFullscreen(true);
  EXPECT_TRUE(runtime.Fullscreen());
  EXPECT_TRUE(window->Fullscreen());
  runtime.SetFullscreen(true);  // already
  runtime.SetFullscreen(false);
  EXPECT_FALSE(window->Fullscreen());
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
  runtime.SetFullscreenSwitch({}, {});
}
