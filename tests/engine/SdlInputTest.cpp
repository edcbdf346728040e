// Input through SDL's own event path: a virtual gamepad SDL emulates (plugged in, pressed,
// pushed and pulled out while the game runs), and the wheel and system back key as the
// window's event pump passes them on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Input.h"
#include "engine/sdl/Gamepads.h"
#include "engine/sdl/Window.h"

namespace {

using Engine::GamepadButton;
using Engine::InputState;
using Engine::Vec2;

// One of SDL's virtual joysticks, shaped as a game controller, which tests can press.
class VirtualPad {
 public:
  VirtualPad() {
#if SDL_VERSION_ATLEAST(2, 24, 0)
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
#endif
  }
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool Plugged() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    SDL_JoystickUpdate();
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    SDL_JoystickUpdate();
  }
  void Unplug() {
    if (joystick_ != nullptr) {
      SDL_JoystickClose(joystick_);
      SDL_JoystickDetachVirtual(index_);
      joystick_ = nullptr;
    }
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

struct PadInput {
  Engine::Gamepads pads;
  InputState input;
  // One frame: SDL's queued events into the input, then latched.
  void Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      pads.Handle(event, input);
    }
    input.BeginFrame();
  }
};

TEST(SdlGamepad, APadPluggedInDuringPlayWorksAtOnceAndPullingItOutLetsGoOfItsButtons) {
  PadInput frame;
  frame.Frame();
  const std::size_t before = frame.pads.Connected();
  VirtualPad pad;
  if (!pad.Plugged()) {
    GTEST_SKIP() << "this SDL has no virtual joysticks: " << SDL_GetError();
  }
  frame.Frame();
  ASSERT_EQ(frame.pads.Connected(), before + 1);

  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  frame.Frame();
  EXPECT_TRUE(frame.input.GamepadDown(GamepadButton::A));
  frame.Frame();
  EXPECT_FALSE(frame.input.GamepadDown(GamepadButton::A));
  EXPECT_TRUE(frame.input.GamepadHeld(GamepadButton::A));
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  frame.Frame();
  EXPECT_FALSE(frame.input.GamepadHeld(GamepadButton::A));

  struct Case {
    SDL_GameControllerButton sdl;
    GamepadButton engine;
  };
  const Case buttons[] = {{SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
                          {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
                          {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
                          {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
                          {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp},
                          {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown},
                          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
                          {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight}};
  for (const Case& c : buttons) {
    pad.Button(c.sdl, true);
    frame.Frame();
    EXPECT_TRUE(frame.input.GamepadDown(c.engine)) << static_cast<int>(c.engine);
    pad.Button(c.sdl, false);
    frame.Frame();
  }

  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // SDL's up
  frame.Frame();
  const Vec2 stick = frame.input.GamepadStick();
  EXPECT_GT(stick.x, 0.5f);
  EXPECT_GT(stick.y, 0.5f) << "up is positive, as on the screen";

  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  frame.Frame();
  ASSERT_TRUE(frame.input.GamepadHeld(GamepadButton::B));
  pad.Unplug();  // with B held and the stick pushed
  frame.Frame();
  EXPECT_EQ(frame.pads.Connected(), before);
  EXPECT_FALSE(frame.input.GamepadHeld(GamepadButton::B));
  EXPECT_EQ(frame.input.GamepadStick(), (Vec2{}));
  frame.Frame();  // and nothing more comes of it
  EXPECT_FALSE(frame.input.GamepadDown(GamepadButton::B));
}

TEST(SdlWindowInput, TheWheelTheBackKeyAndAPadReachTheGameThroughTheWindow) {
  // SDL's dummy display: the offscreen one loads graphics libraries that never free what
  // they hold, which the leak checker would count against the test.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::string error;
  std::unique_ptr<Engine::Window> window = Engine::Window::Open({}, error);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!window) {
    GTEST_SKIP() << "no window: " << error;
  }
  InputState input;
  auto frame = [&] {
    ASSERT_TRUE(window->PumpEvents(input));
    input.BeginFrame();
  };
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  wheel.wheel.preciseY = -2.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&wheel);
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_AC_BACK;
  back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&back);
  frame();
  EXPECT_EQ(input.WheelDelta(), (Vec2{0.0f, -2.0f}));
  EXPECT_TRUE(input.KeyDown(Engine::Key::AcBack));

  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling: the same turn of the content
  wheel.wheel.preciseY = 2.0f;
  SDL_PushEvent(&wheel);
  frame();
  EXPECT_EQ(input.WheelDelta(), (Vec2{0.0f, -2.0f}));

  // An offscreen window never has the keyboard focus, and SDL holds back a pad's events
  // from a game in the background.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  VirtualPad pad;
  if (!pad.Plugged()) {
    GTEST_SKIP() << "this SDL has no virtual joysticks: " << SDL_GetError();
  }
  frame();
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  frame();
  EXPECT_TRUE(input.GamepadDown(GamepadButton::Start));
  pad.Unplug();
  frame();
  EXPECT_FALSE(input.GamepadHeld(GamepadButton::Start));
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

}  // namespace

namespace {

// Hidden (a page in a background tab, an unmapped window) and minimised are away from the
// game as a focus loss is; shown again, the game has the player back.
TEST(SdlWindowInput, AHiddenOrMinimisedWindowIsAwayAsAFocusLossIs) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::string error;
  std::unique_ptr<Engine::Window> window = Engine::Window::Open({}, error);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!window) {
    GTEST_SKIP() << "no window: " << error;
  }
  struct Case {
    SDL_WindowEventID away;
    SDL_WindowEventID back;
  };
  const Case cases[] = {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED},
                        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}};
  InputState input;
  const auto frame = [&](std::optional<SDL_WindowEventID> windowEvent) {
    if (windowEvent) {
      SDL_Event event{};
      event.type = SDL_WINDOWEVENT;
      event.window.event = static_cast<Uint8>(*windowEvent);
      SDL_PushEvent(&event);
    }
    EXPECT_TRUE(window->PumpEvents(input));
    input.BeginFrame();
  };
  frame(std::nullopt);  // what opening the window brought
  frame(std::nullopt);
  EXPECT_FALSE(window->SawEvents());
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.away));
    frame(c.away);
    EXPECT_TRUE(window->SawEvents());
    EXPECT_TRUE(input.FocusLost());
    EXPECT_FALSE(input.HasFocus());
    frame(c.back);
    EXPECT_TRUE(input.FocusGained());
    EXPECT_TRUE(input.HasFocus());
  }
}

}  // namespace
