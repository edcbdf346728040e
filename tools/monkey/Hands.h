// The monkey's hands on the game: every key, pointer, wheel, gamepad, window and focus
// event goes through here, so it is logged, held keys are known (the rescue lets go of all
// of them first) and an event can be scheduled for a later frame (a release, a drag's
// next step).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "tools/monkey/EventLog.h"

namespace Engine {
class HeadlessHost;
}

struct HandEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,
    PadDown,
    PadUp,
    Stick,
    Resize,
    FocusLost,
    FocusGained
  };
  Kind kind = Kind::KeyDown;
  Engine::Key key = Engine::Key::Count;
  Engine::GamepadButton button = Engine::GamepadButton::Count;
  Engine::Vec2 position;  // pixels, notches, stick travel or the new screen size

  static HandEvent OfKey(Kind kind, Engine::Key key) {
    HandEvent event;
    event.kind = kind;
    event.key = key;
    return event;
  }
  static HandEvent OfPad(Kind kind, Engine::GamepadButton button) {
    HandEvent event;
    event.kind = kind;
    event.button = button;
    return event;
  }
  static HandEvent Of(Kind kind) {
    HandEvent event;
    event.kind = kind;
    return event;
  }
  static HandEvent At(Kind kind, Engine::Vec2 position) {
    HandEvent event;
    event.kind = kind;
    event.position = position;
    return event;
  }
};

class Hands {
 public:
  explicit Hands(EventLog& log) : log_(log) {}

  // The game the hands act on; set again after a relaunch (nothing is held then).
  void Attach(Engine::HeadlessHost& host);
  void SetFrame(std::uint64_t frame) { frame_ = frame; }

  // delay 0: seen by the next frame.
  void Schedule(int delayFrames, const HandEvent& event);
  // Injects what is due by the current frame, in the order it was scheduled.
  void DeliverDue();
  // Drops what is scheduled and lets go of every key, button and the pointer.
  void LetGo();

  bool PointerHeld() const { return pointerHeld_; }
  Engine::Vec2 PointerAt() const { return pointer_; }
  Engine::ScreenSize Screen() const;

 private:
  void Inject(const HandEvent& event);

  EventLog& log_;
  Engine::HeadlessHost* host_ = nullptr;
  std::uint64_t frame_ = 0;
  std::multimap<std::uint64_t, HandEvent> scheduled_;
  std::set<Engine::Key> keysHeld_;
  std::set<Engine::GamepadButton> padHeld_;
  bool pointerHeld_ = false;
  Engine::Vec2 pointer_;
  bool stickOff_ = false;
  bool focusLost_ = false;
};
