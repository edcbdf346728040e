#include "engine/core/Input.h"

#include "engine/core/Runtime.h"

namespace Engine {

void InputState::BeginFrame() {
  down_.fill(false);
  pointerDown_ = false;
  pointerUp_ = false;
  for (const InputEvent& event : pending_) {
    switch (event.kind) {
      case InputEvent::Kind::KeyPressed:
        if (event.key != Key::Count) {
          down_[Index(event.key)] = true;
          held_[Index(event.key)] = true;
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
        break;
      case InputEvent::Kind::PointerReleased:
        pointerUp_ = true;
        pointerHeld_ = false;
        pointerPosition_ = event.position;
        break;
      case InputEvent::Kind::PointerMoved:
        pointerPosition_ = event.position;
        break;
    }
  }
  pending_.clear();
}

namespace Input {
bool KeyDown(Key key) { return Runtime::Current().GetInput().KeyDown(key); }
bool KeyHeld(Key key) { return Runtime::Current().GetInput().KeyHeld(key); }
bool PointerDown() { return Runtime::Current().GetInput().PointerDown(); }
bool PointerUp() { return Runtime::Current().GetInput().PointerUp(); }
bool PointerHeld() { return Runtime::Current().GetInput().PointerHeld(); }
Vec2 PointerPosition() { return Runtime::Current().GetInput().PointerPosition(); }
bool IsPointerOverControl() { return Runtime::Current().GetInput().IsPointerOverControl(); }
}  // namespace Input

}  // namespace Engine
