// Walks a canvas's objects in hierarchy order (the user interface's draw order) with what
// each inherits: its placement in canvas space, its rectangle, and the opacity and
// pressability its canvas groups leave it, and the clip its masks (RectMask.h) leave it.
// Inactive subtrees are skipped.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

struct UiPlace {
  Affine2D toCanvas;  // the object's space to canvas space (origin at the screen's bottom left)
  UiRect rect;        // the object's rectangle in its own space
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  std::optional<UiRect> clip;  // canvas space: the object is drawn and pressable only inside
};

// The upright bounds of the object's rectangle in canvas space.
UiRect CanvasBounds(const UiPlace& place);

// visit returns false to skip the object's children.
void WalkCanvas(const Canvas& canvas, const std::function<bool(SceneObject&, const UiPlace&)>& visit);

// Where an object of a canvas lies; nothing when no enabled canvas is above it.
std::optional<UiPlace> PlaceOf(const SceneObject& object);

}  // namespace Engine
