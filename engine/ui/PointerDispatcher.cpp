#include "engine/ui/PointerDispatcher.h"

#include "engine/core/Runtime.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

PointerDispatcher::PointerDispatcher(Runtime& runtime) : runtime_(runtime) {
  runtime.GetInput().SetControlHitTest(&PointerEvents::IsOverControl);
  runtime.AddFrameHook(FrameSlot::PointerDispatch, [this] { Dispatch(); });
}

void PointerDispatcher::Dispatch() { RoutePointer(runtime_.GetInput()); }

void PointerDispatcher::RoutePointer(const InputState& input) {
  if (input.PointerDown()) {
    if (Selectable* old = held_.Get()) {
      old->SetHeld(false);
    }
    held_ = {};
    const PointerEvents::Hit hit = PointerEvents::HitAt(input.PointerPosition());
    if (hit.blocker != nullptr) {
      hit.blocker->OnPressed.Invoke();
    } else if (Selectable* pressed = PointerEvents::SelectableAt(input.PointerPosition());
               pressed != nullptr && pressed->IsPressable()) {
      pressed->SetHeld(true);
      held_ = pressed;
    }
  }
  if (!input.PointerDown() && !input.PointerUp() && input.PointerHeld()) {
    // A held control looks pressed only while the pointer is on it, as a release there clicks.
    if (Selectable* held = held_.Get()) {
      held->SetHeld(PointerEvents::SelectableAt(input.PointerPosition()) == held);
    }
  }
  if (input.PointerUp()) {
    Selectable* held = held_.Get();
    held_ = {};
    if (held != nullptr) {
      held->SetHeld(false);
      if (PointerEvents::SelectableAt(input.PointerPosition()) == held) {
        held->Click();
      }
    }
  }
}

}  // namespace Engine
