// Input polled once per frame. Backends (SDL, the headless host) queue raw events; at the
// start of each frame they become "went down this frame" flags and a pointer position in
// pixels with the origin at the bottom left of the window.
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
  F11,
  Count
};

struct InputEvent {
  enum class Kind { KeyPressed, KeyReleased, PointerPressed, PointerReleased, PointerMoved };
  Kind kind;
  Key key = Key::Count;
  Vec2 position;  // pixels, origin bottom left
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

  // The user interface installs the hit test behind IsPointerOverControl.
  void SetControlHitTest(std::function<bool(Vec2)> hitTest) { controlHitTest_ = std::move(hitTest); }
  bool IsPointerOverControl() const { return controlHitTest_ && controlHitTest_(pointerPosition_); }

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  std::vector<InputEvent> pending_;
  std::array<bool, static_cast<std::size_t>(Key::Count)> down_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
  bool pointerDown_ = false;
  bool pointerUp_ = false;
  bool pointerHeld_ = false;
  Vec2 pointerPosition_;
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
bool IsPointerOverControl();
}  // namespace Input

}  // namespace Engine
