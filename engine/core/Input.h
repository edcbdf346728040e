// Input polled once per frame. Backends (SDL, the headless host) queue raw events; at the
// start of each frame they become "went down this frame" flags, a pointer position in
// pixels with the origin at the bottom left of the window, the wheel's turn and the
// gamepads' buttons and left stick (every connected gamepad drives the one state).
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class Key {
  Escape,
  Space,
  Enter,
  Backspace,
  Left,
  Right,
  Up,
  Down,
  A,
  D,
  S,
  W,
  Z,
  R,
  H,
  Shift,  // either of them
  Tab,
  F11,
  AcBack,  // the system's back key (Android's back button)
  Count
};

enum class GamepadButton { A, B, X, Y, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

// What the player last pressed with, so texts can name it: the mouse and a touch screen
// are one pointer.
enum class InputKind { Pointer, Keyboard, Gamepad };

struct InputEvent {
  enum class Kind {
    KeyPressed,
    KeyReleased,
    PointerPressed,
    PointerReleased,
    PointerMoved,
    WheelTurned,        // position: the turn in notches, y away from the player (content moves down)
    GamepadPressed,
    GamepadReleased,
    GamepadStickMoved,  // position: the left stick, -1..1 on each axis, y up, before the dead zone
    FocusLost,          // the window went to the background or was minimised
    FocusGained,        // the window is in front again
  };
  Kind kind;
  Key key = Key::Count;
  Vec2 position;  // pixels, origin bottom left
  GamepadButton button = GamepadButton::Count;
};

class InputState {
 public:
  void Queue(const InputEvent& event) { pending_.push_back(event); }
  // Turns the events queued since the last frame into this frame's state.
  void BeginFrame();

  bool KeyDown(Key key) const { return down_[Index(key)]; }
  bool KeyHeld(Key key) const { return held_[Index(key)]; }
  bool PointerDown() const { return pointerDown_; }
  bool PointerUp() const { return pointerUp_; }
  bool PointerHeld() const { return pointerHeld_; }
  Vec2 PointerPosition() const { return pointerPosition_; }
  // The pointer went somewhere else this frame (moved, or pressed or released elsewhere).
  bool PointerMoved() const { return pointerMoved_; }
  // The wheel's turn this frame, in notches (fractions on a touchpad); y > 0 away from the player.
  Vec2 WheelDelta() const { return wheel_; }

  bool GamepadDown(GamepadButton button) const { return padDown_[Index(button)]; }
  bool GamepadHeld(GamepadButton button) const { return padHeld_[Index(button)]; }
  // The left stick, y up, with a round dead zone of STICK_DEAD_ZONE around the middle; the
  // rest of the travel rescaled to 0..1, so a small push reads small.
  Vec2 GamepadStick() const { return stick_; }
  // The window lost or regained the player's attention this frame; HasFocus holds between.
  bool FocusLost() const { return focusLost_; }
  bool FocusGained() const { return focusGained_; }
  bool HasFocus() const { return hasFocus_; }
  static constexpr float STICK_DEAD_ZONE = 0.25f;

  // Nothing came in this frame and nothing is held down: the input asks for no frames.
  bool Quiet() const;

  // The device of the last press (a key, a button, the pointer, the stick pushed past its
  // dead zone); the pointer until anything is pressed. A pointer that only moves does not
  // count: a mouse nudged on the desk is not a player turning to it.
  InputKind LastKind() const { return lastKind_; }
  // Whether LastKind changed this frame.
  bool KindChanged() const { return kindChanged_; }

  // The frame's presses were taken by what is on top (a pop-up that closes on them): from
  // now on this frame no key, button or pointer went down, so nothing under it acts on the
  // same press. What is held stays held, and a release later clicks nothing, as nothing
  // took the press.
  void ConsumePresses();

  // The user interface installs the hit test behind IsPointerOverControl.
  void SetControlHitTest(std::function<bool(Vec2)> hitTest) { controlHitTest_ = std::move(hitTest); }
  bool IsPointerOverControl() const { return controlHitTest_ && controlHitTest_(pointerPosition_); }

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  static std::size_t Index(GamepadButton button) { return static_cast<std::size_t>(button); }
  static constexpr std::size_t PAD_BUTTONS = static_cast<std::size_t>(GamepadButton::Count);

  std::vector<InputEvent> pending_;
  std::array<bool, static_cast<std::size_t>(Key::Count)> down_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
  bool pointerDown_ = false;
  bool pointerUp_ = false;
  bool pointerHeld_ = false;
  bool pointerMoved_ = false;
  Vec2 pointerPosition_;
  Vec2 wheel_;
  std::array<bool, PAD_BUTTONS> padDown_{};
  std::array<bool, PAD_BUTTONS> padHeld_{};
  Vec2 stick_;
  bool focusLost_ = false;
  bool focusGained_ = false;
  bool hasFocus_ = true;
  bool eventsThisFrame_ = false;
  InputKind lastKind_ = InputKind::Pointer;
  bool kindChanged_ = false;
  std::function<bool(Vec2)> controlHitTest_;
};

// The running game's input.
namespace Input {
bool KeyDown(Key key);
bool KeyHeld(Key key);
bool PointerDown();
bool PointerUp();
bool PointerHeld();
Vec2 PointerPosition();
bool PointerMoved();
Vec2 WheelDelta();
bool GamepadDown(GamepadButton button);
bool GamepadHeld(GamepadButton button);
Vec2 GamepadStick();
bool FocusLost();
bool FocusGained();
bool HasFocus();
bool IsPointerOverControl();
InputKind LastKind();
void ConsumePresses();
}  // namespace Input

}  // namespace Engine
