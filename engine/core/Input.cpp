/*
 * Turns a queue of raw events into one frame's input state, and offers the current runtime's state
 * through free functions. BeginFrame clears the flags that last a single frame, then replays the
 * queue in order; held flags, pointer position and stick stand until an event changes them.
 * ConsumePresses can blank the presses for the rest of that frame, and Quiet reads the same state
 * to tell whether input needs another frame.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// Scales the vector as a whole, so its direction is kept. With a dead zone of 0.25, a push of
// 0.625 becomes (0.625 - 0.25) / 0.75 = 0.5, and a corner of (1, 1) counts as length 1. The early
// return also spares the last line a division by zero.
Vec2 WithoutDeadZone(Vec2 raw) {
  const float length = raw.Length();
  if (length <= InputState::STICK_DEAD_ZONE) {
    return {};
  }
  const float kept = (std::min(length, 1.0f) - InputState::STICK_DEAD_ZONE) / (1.0f - InputState::STICK_DEAD_ZONE);
  return raw * (kept / length);
}

}  // namespace

bool InputState::Quiet() const {
  const auto none = [](const auto& held) { return std::none_of(held.begin(), held.end(), [](bool h) { return h; }); };
  return !eventsThisFrame_ && !pointerHeld_ && none(held_) && none(padHeld_) && stick_.x == 0.0f && stick_.y == 0.0f;
}

void InputState::BeginFrame() {
  down_.fill(false);
  padDown_.fill(false);
  pointerDown_ = false;
  pointerUp_ = false;
  pointerMoved_ = false;
  focusLost_ = false;
  focusGained_ = false;
  wheel_ = {};
  eventsThisFrame_ = !pending_.empty();
  // Compared after the loop, so a pointer that leaves and comes back within one frame has not
  // moved.
  const Vec2 pointerBefore = pointerPosition_;
  const InputKind kindBefore = lastKind_;
  // Only a stick leaving the middle makes the gamepad the last device; one held over from earlier
  // does not take that back from a key pressed meanwhile.
  const bool stickBefore = stick_.Length() > 0.0f;
  for (const InputEvent& event : pending_) {
    switch (event.kind) {
      case InputEvent::Kind::KeyPressed:
        // Count is no real key: as an index it would lie one past the end of the arrays.
        if (event.key != Key::Count) {
          // A press and release in the same frame leave this set and held_ clear, so a quick tap
          // still registers.
          down_[Index(event.key)] = true;
          held_[Index(event.key)] = true;
          lastKind_ = InputKind::Keyboard;
        }
        break;
      case InputEvent::Kind::KeyReleased:
        if (event.key != Key::Count) {
          held_[Index(event.key)] = false;
        }
        break;
      case InputEvent::Kind::PointerPressed:
        pointerDown_ = true;
        pointerHeld_ = true;
        pointerPosition_ = event.position;
        lastKind_ = InputKind::Pointer;
        break;
      case InputEvent::Kind::PointerReleased:
        pointerUp_ = true;
        pointerHeld_ = false;
        pointerPosition_ = event.position;
        break;
      case InputEvent::Kind::PointerMoved:
        pointerPosition_ = event.position;
        break;
      case InputEvent::Kind::WheelTurned:
        // Turns within one frame add up: 1 and 0.5 notches read as 1.5.
        wheel_ = wheel_ + event.position;
        break;
      case InputEvent::Kind::GamepadPressed:
        if (event.button != GamepadButton::Count) {
          padDown_[Index(event.button)] = true;
          padHeld_[Index(event.button)] = true;
          lastKind_ = InputKind::Gamepad;
        }
        break;
      case InputEvent::Kind::GamepadReleased:
        if (event.button != GamepadButton::Count) {
          padHeld_[Index(event.button)] = false;
        }
        break;
      case InputEvent::Kind::GamepadStickMoved:
        stick_ = WithoutDeadZone(event.position);
        if (!stickBefore && stick_.Length() > 0.0f) {
          lastKind_ = InputKind::Gamepad;
        }
        break;
      case InputEvent::Kind::FocusLost:
        focusLost_ = hasFocus_;
        hasFocus_ = false;
        break;
      case InputEvent::Kind::FocusGained:
        focusGained_ = !hasFocus_;
        hasFocus_ = true;
        break;
    }
  }
  pointerMoved_ = !(pointerPosition_ == pointerBefore);
  kindChanged_ = lastKind_ != kindBefore;
  pending_.clear();
}

void InputState::ConsumePresses() {
  down_.fill(false);
  padDown_.fill(false);
  pointerDown_ = false;
}

namespace Input {
bool KeyDown(Key key) { return Runtime::Current().GetInput().KeyDown(key); }
bool KeyHeld(Key key) { return Runtime::Current().GetInput().KeyHeld(key); }
bool PointerDown() { return Runtime::Current().GetInput().PointerDown(); }
bool PointerUp() { return Runtime::Current().GetInput().PointerUp(); }
bool PointerHeld() { return Runtime::Current().GetInput().PointerHeld(); }
Vec2 PointerPosition() { return Runtime::Current().GetInput().PointerPosition(); }
bool PointerMoved() { return Runtime::Current().GetInput().PointerMoved(); }
Vec2 WheelDelta() { return Runtime::Current().GetInput().WheelDelta(); }
bool GamepadDown(GamepadButton button) { return Runtime::Current().GetInput().GamepadDown(button); }
bool GamepadHeld(GamepadButton button) { return Runtime::Current().GetInput().GamepadHeld(button); }
Vec2 GamepadStick() { return Runtime::Current().GetInput().GamepadStick(); }
bool FocusLost() { return Runtime::Current().GetInput().FocusLost(); }
bool FocusGained() { return Runtime::Current().GetInput().FocusGained(); }
bool HasFocus() { return Runtime::Current().GetInput().HasFocus(); }
bool IsPointerOverControl() { return Runtime::Current().GetInput().IsPointerOverControl(); }
InputKind LastKind() { return Runtime::Current().GetInput().LastKind(); }
void ConsumePresses() { Runtime::Current().GetInput().ConsumePresses(); }
}  // namespace Input

}  // namespace Engine
