#include "engine/ui/PointerEvents.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace Engine::PointerEvents {
namespace {

Ref<Selectable>& Held() {
  static Ref<Selectable> held;
  return held;
}

}  // namespace

Graphic* GraphicAt(Vec2 pixels) {
  std::vector<Canvas*> canvases = Canvas::InDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Vec2 point = (*it)->FromScreen(pixels);
    Graphic* topmost = nullptr;
    WalkCanvas(**it, [&](SceneObject& object, const UiPlace& place) {
      if (!place.blocksRaycasts) {
        return false;
      }
      for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic == nullptr || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) {
          continue;
        }
        const Vec3 local = place.toCanvas.Inverse().Apply({point.x, point.y, 0.0f});
        if (place.rect.Contains(local.XY())) {
          topmost = graphic;
        }
      }
      return true;
    });
    if (topmost != nullptr) {
      return topmost;
    }
  }
  return nullptr;
}

Selectable* SelectableAt(Vec2 pixels) {
  Graphic* graphic = GraphicAt(pixels);
  for (SceneObject* node = graphic ? &graphic->Object() : nullptr; node != nullptr; node = node->Parent()) {
    for (const auto& component : node->Components()) {
      auto* selectable = dynamic_cast<Selectable*>(component.get());
      if (selectable != nullptr && selectable->IsActiveAndEnabled()) {
        return selectable;
      }
    }
  }
  return nullptr;
}

bool IsOverControl(Vec2 pixels) { return GraphicAt(pixels) != nullptr; }

void Process() {
  const InputState& input = Runtime::Current().GetInput();
  if (input.PointerDown()) {
    if (Selectable* old = Held().Get()) {
      old->SetHeld(false);
    }
    Held() = {};
    Selectable* pressed = SelectableAt(input.PointerPosition());
    if (pressed != nullptr && pressed->IsPressable()) {
      pressed->SetHeld(true);
      Held() = pressed;
    }
  }
  if (!input.PointerDown() && !input.PointerUp() && input.PointerHeld()) {
    // A held control looks pressed only while the pointer is on it, as a release there clicks.
    if (Selectable* held = Held().Get()) {
      held->SetHeld(SelectableAt(input.PointerPosition()) == held);
    }
  }
  if (input.PointerUp()) {
    Selectable* held = Held().Get();
    Held() = {};
    if (held != nullptr) {
      held->SetHeld(false);
      if (SelectableAt(input.PointerPosition()) == held) {
        held->Click();
      }
    }
  }
}

}  // namespace Engine::PointerEvents
