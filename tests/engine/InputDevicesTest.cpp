// The wheel, the gamepad and pointer motion as the frame's input state sees them.
#include <gtest/gtest.h>

#include "engine/host/HeadlessHost.h"

namespace {

using Engine::GamepadButton;
using Engine::HeadlessHost;
using Engine::Vec2;

TEST(InputDevices, TheWheelsTurnsInOneFrameAddUpAndLastOneFrame) {
  HeadlessHost host;
  host.TurnWheel({0, 1});
  host.TurnWheel({0.5f, 0.25f});
  host.Step();
  // The sums are 0 + 0.5 and 1 + 0.25, which floats hold exactly, so plain equality is enough.
  EXPECT_EQ(Engine::Input::WheelDelta(), (Vec2{0.5f, 1.25f}));
  host.Step();
  EXPECT_EQ(Engine::Input::WheelDelta(), (Vec2{}));
}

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
  EXPECT_TRUE(Engine::Input::GamepadHeld(GamepadButton::Start));
  // Start is still held but was pressed a frame ago: down is true only in the frame of the press,
  // held until the release.
  EXPECT_FALSE(Engine::Input::GamepadDown(GamepadButton::Start));
}

TEST(InputDevices, TheStickHasARoundDeadZoneAndKeepsItsDirectionPastIt) {
  HeadlessHost host;
  constexpr float DEAD = Engine::InputState::STICK_DEAD_ZONE;
  struct Case {
    Vec2 raw;
    float length;  // after the dead zone
  };
  // A length equal to the dead zone still gives nothing. Past it the length is scaled so that full
  // tilt stays 1: 0.625 giving 0.5 fits a zone of 0.25, as 0.375 / 0.75 = 0.5. The corner, about
  // 1.41 long, is cut to 1.
  const Case cases[] = {
      {{0.2f, 0.1f}, 0.0f},          {{0.0f, -DEAD}, 0.0f},  {{1.0f, 0.0f}, 1.0f},
      {{0.0f, -0.625f}, 0.5f},       {{0.6f, 0.8f}, 1.0f},   {{1.0f, 1.0f}, 1.0f},  // a square pad's corner
  };
  for (const Case& c : cases) {
    // Guards the table: if the dead zone grew past a row that expects movement, this says so
    // first.
    ASSERT_TRUE(c.length == 0.0f || c.raw.Length() > DEAD);
    host.MoveStick(c.raw);
    host.Step();
    const Vec2 stick = Engine::Input::GamepadStick();
    EXPECT_NEAR(stick.Length(), c.length, 1e-4f) << c.raw.x << "," << c.raw.y;
    if (c.length > 0.0f) {
      const float raw = c.raw.Length();
      // Compares directions by cross-multiplying, which avoids dividing by a length.
      EXPECT_NEAR(stick.x * raw, c.raw.x * stick.Length(), 1e-4f);
      EXPECT_NEAR(stick.y * raw, c.raw.y * stick.Length(), 1e-4f);
    }
  }
}

TEST(InputDevices, PointerMovedTellsAFrameWhereThePointerWentSomewhereElse) {
  HeadlessHost host;
  host.PointerMove({10, 10});
  host.Step();
  EXPECT_TRUE(Engine::Input::PointerMoved());
  host.Step();
  EXPECT_FALSE(Engine::Input::PointerMoved());
  // A press carries a position of its own, but only a change of position counts as movement.
  host.PointerPress({10, 10});  // pressed where it already was
  host.Step();
  EXPECT_FALSE(Engine::Input::PointerMoved());
  // The release moves the pointer from 10 to 30, so it counts without a separate move.
  host.PointerRelease({30, 10});
  host.Step();
  EXPECT_TRUE(Engine::Input::PointerMoved());
}

}  // namespace
