// The wheel, the gamepad and pointer motion as the frame's input state sees them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Engine::GamepadButton;
using Engine::HeadlessHost;
using Engine::Vec2;

// Turns collect between steps and are added per axis: {0, 1} and {0.5, 0.25} give {0.5, 1.25}. The
// next step starts again from zero without any call to clear it.
TEST(InputDevices, TheWheelsTurnsInOneFrameAddUpAndLastOneFrame) {
  HeadlessHost host;
  host.TurnWheel({0, 1});
  host.TurnWheel({0.5f, 0.25f});
  host.Step();
  EXPECT_EQ(Engine::Input::WheelDelta(), (Vec2{0.5f, 1.25f}));
  host.Step();
  EXPECT_EQ(Engine::Input::WheelDelta(), (Vec2{}));
}

// A press reaches the input state with the next Step. Down is true for that one frame, while Held
// lasts until the release.
TEST(InputDevices, GamepadButtonsAreLatchedPerFrameLikeKeys) {
  HeadlessHost host;
  host.PressGamepad(GamepadButton::A);
  host.PressGamepad(GamepadButton::Start);
  host.Step();
  EXPECT_TRUE(Engine::Input::GamepadDown(GamepadButton::A));
  EXPECT_TRUE(Engine::Input::GamepadHeld(GamepadButton::Start));
  EXPECT_FALSE(Engine::Input::GamepadDown(GamepadButton::B));
  host.ReleaseGamepad(GamepadButton::A);
  host.Step();
  EXPECT_FALSE(Engine::Input::GamepadDown(GamepadButton::A));
  EXPECT_FALSE(Engine::Input::GamepadHeld(GamepadButton::A));
  // Start was not released, so it is still held, but its press belongs to the frame before.
  EXPECT_TRUE(Engine::Input::GamepadHeld(GamepadButton::Start));
  EXPECT_FALSE(Engine::Input::GamepadDown(GamepadButton::Start));
}

TEST(InputDevices, TheStickHasARoundDeadZoneAndKeepsItsDirectionPastIt) {
  HeadlessHost host;
  constexpr float DEAD = Engine::InputState::STICK_DEAD_ZONE;
  struct Case {
    Vec2 raw;
    float length;  // after the dead zone
  };
  const Case cases[] = {
      {{0.2f, 0.1f}, 0.0f},          {{0.0f, -DEAD}, 0.0f},  {{1.0f, 0.0f}, 1.0f},
      {{0.0f, -0.625f}, 0.5f},       {{0.6f, 0.8f}, 1.0f},   {{1.0f, 1.0f}, 1.0f},  // a square pad's corner
  };
  for (const Case& c : cases) {
    // Guards the table itself: if the constant grew past a row that expects movement, this says
    // so, instead of a puzzling wrong length.
    ASSERT_TRUE(c.length == 0.0f || c.raw.Length() > DEAD);
    host.MoveStick(c.raw);
    host.Step();
    const Vec2 stick = Engine::Input::GamepadStick();
    EXPECT_NEAR(stick.Length(), c.length, 1e-4f) << c.raw.x << "," << c.raw.y;
    if (c.length > 0.0f) {
      const float raw = c.raw.Length();
      // Equal directions mean stick.x / stick length = raw.x / raw length. Multiplying across
      // compares the same thing without dividing.
      EXPECT_NEAR(stick.x * raw, c.raw.x * stick.Length(), 1e-4f);
      EXPECT_NEAR(stick.y * raw, c.raw.y * stick.Length(), 1e-4f);
    }
  }
}

// Movement means a different position from the frame before, whichever call brought it: a press at
// the same spot is none, and a release at {30, 10} is one even without a PointerMove.
TEST(InputDevices, PointerMovedTellsAFrameWhereThePointerWentSomewhereElse) {
  HeadlessHost host;
  host.PointerMove({10, 10});
  host.Step();
  EXPECT_TRUE(Engine::Input::PointerMoved());
  host.Step();
  EXPECT_FALSE(Engine::Input::PointerMoved());
  host.PointerPress({10, 10});  // pressed where it already was
  host.Step();
  EXPECT_FALSE(Engine::Input::PointerMoved());
  host.PointerRelease({30, 10});
  host.Step();
  EXPECT_TRUE(Engine::Input::PointerMoved());
}

}  // namespace

namespace {

using Engine::InputKind;
using Engine::Key;

// The device of the last press names the input in the game's texts; moving the pointer or a
// stick nudged inside its dead zone is no press.
TEST(InputDevices, TheLastKindFollowsThePressesAndNotTheNudges) {
  // One action and the state expected after the frame that takes it in; changed is true only on
  // the frame where the kind becomes another.
  struct Step {
    const char* name;
    std::function<void(HeadlessHost&)> act;
    InputKind kind;
    bool changed;
  };
  const std::vector<Step> steps = {
      {"nothing yet", [](HeadlessHost&) {}, InputKind::Pointer, false},
      {"a key", [](HeadlessHost& host) { host.PressKey(Key::Tab); }, InputKind::Keyboard, true},
      {"the pointer moves", [](HeadlessHost& host) { host.PointerMove({10, 10}); }, InputKind::Keyboard, false},
      {"the stick inside its dead zone", [](HeadlessHost& host) { host.MoveStick({0.1f, 0.0f}); },
       InputKind::Keyboard, false},
      {"the stick pushed", [](HeadlessHost& host) { host.MoveStick({0.9f, 0.0f}); }, InputKind::Gamepad, true},
      {"a key again", [](HeadlessHost& host) { host.PressKey(Key::Z); }, InputKind::Keyboard, true},
      {"a gamepad button", [](HeadlessHost& host) { host.PressGamepad(GamepadButton::A); }, InputKind::Gamepad, true},
      {"a press of the pointer", [](HeadlessHost& host) { host.PointerPress({20, 20}); }, InputKind::Pointer, true},
      {"the next frame", [](HeadlessHost&) {}, InputKind::Pointer, false},
  };
  // One host runs all the rows, so each starts from the kind the row before left. Nothing is
  // released in between: the stick is still pushed when the second key is pressed, and the last
  // row still has keys, button and pointer held. Only a new press may change the kind.
  HeadlessHost host;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(host);
    host.Step();
    EXPECT_EQ(Engine::Input::LastKind(), step.kind);
    EXPECT_EQ(host.GetRuntime().GetInput().KindChanged(), step.changed);
  }
}

// Presses taken by what is on top are gone for the rest of the frame; what is held stays.
TEST(InputDevices, ConsumedPressesAreGoneForTheRestOfTheFrameAndHeldStaysHeld) {
  HeadlessHost host;
  host.PressKey(Key::Enter);
  host.PressGamepad(GamepadButton::A);
  host.PointerPress({5, 5});
  host.Step();
  // This reference is used again after the second Step, so it must be the host's own state and not
  // a copy: the last check reads the new frame through it.
  Engine::InputState& input = host.GetRuntime().GetInput();
  input.ConsumePresses();
  EXPECT_FALSE(input.KeyDown(Key::Enter));
  EXPECT_FALSE(input.GamepadDown(GamepadButton::A));
  EXPECT_FALSE(input.PointerDown());
  EXPECT_TRUE(input.KeyHeld(Key::Enter));
  EXPECT_TRUE(input.GamepadHeld(GamepadButton::A));
  EXPECT_TRUE(input.PointerHeld());
  host.PressKey(Key::Space);
  host.Step();
  EXPECT_TRUE(input.KeyDown(Key::Space)) << "the next frame's presses are its own";
}

}  // namespace
