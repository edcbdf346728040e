/*
 * Answers what lies under a point by walking the canvases from the last drawn to the first and
 * stopping at the first that yields a hit. Within a canvas the walk follows the draw order, so a
 * later match replaces an earlier one. The same search without a point skips graphics and finds
 * modal layers alone.
 */
#include "engine/ui/PointerEvents.h"

#include <optional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace Engine::PointerEvents {
namespace {

InputBlocker* BlockerOn(const SceneObject& object) {
  auto* blocker = object.GetComponent<InputBlocker>();
  return blocker != nullptr && blocker->IsActiveAndEnabled() ? blocker : nullptr;
}

// The topmost hit of one canvas; a point of nullopt asks for modal layers only.
Hit TopmostIn(const Canvas& canvas, std::optional<Vec2> point) {
  Hit topmost;
  WalkCanvas(canvas, [&](SceneObject& object, const UiPlace& place) {
    if (!place.blocksRaycasts) {
      return false;
    }
    if (point && (!place.clip || place.clip->Contains(*point))) {
      // The clip is compared in canvas space, but the rectangle in the object's own space: the
      // inverse matrix brings the point there, so a turned or scaled graphic is tested by its true
      // shape.
      const Vec3 local = place.toCanvas.Inverse().Apply({point->x, point->y, 0.0f});
      for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic != nullptr && graphic->IsActiveAndEnabled() && graphic->RaycastTarget() &&
            place.rect.Contains(local.XY())) {
          topmost = {graphic, nullptr};
        }
      }
    }
    // After the object's own graphics: a veil that is also a picture catches presses as a veil.
    if (InputBlocker* blocker = BlockerOn(object)) {
      topmost = {nullptr, blocker};
    }
    return true;
  });
  return topmost;
}

Hit Search(std::optional<Vec2> pixels) {
  const std::vector<Canvas*> canvases = Canvas::InDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const std::optional<Vec2> point = pixels ? std::optional<Vec2>((*it)->FromScreen(*pixels)) : std::nullopt;
    const Hit hit = TopmostIn(**it, point);
    // A modal layer ends the search just as a graphic does, which keeps presses from reaching the
    // canvases below it.
    if (hit.graphic != nullptr || hit.blocker != nullptr) {
      return hit;
    }
  }
  return {};
}

}  // namespace

Hit HitAt(Vec2 pixels) { return Search(pixels); }

Graphic* GraphicAt(Vec2 pixels) { return HitAt(pixels).graphic; }

Selectable* SelectableAt(Vec2 pixels) {
  Graphic* graphic = GraphicAt(pixels);
  for (SceneObject* node = graphic ? &graphic->Object() : nullptr; node != nullptr; node = node->Parent()) {
    for (const auto& component : node->Components()) {
      auto* selectable = dynamic_cast<Selectable*>(component.get());
      // A disabled selectable is passed over in favour of an ancestor, but one that is merely not
      // interactable is still returned, so callers must check IsPressable() themselves.
      if (selectable != nullptr && selectable->IsActiveAndEnabled()) {
        return selectable;
      }
    }
  }
  return nullptr;
}

bool IsOverControl(Vec2 pixels) {
  const Hit hit = HitAt(pixels);
  return hit.graphic != nullptr || hit.blocker != nullptr;
}

InputBlocker* TopBlocker() { return Search(std::nullopt).blocker; }

}  // namespace Engine::PointerEvents
