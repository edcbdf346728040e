// The pointer and the user interface: what lies under the pointer. Canvases are searched
// from the top of the draw order down, each object over its parent and its earlier
// siblings. Every raycast-target graphic counts as "over a control", so the game leaves
// presses that land on the interface to it; so does every spot while a modal layer
// (InputBlocker.h) is up.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Selectable.h"

namespace Engine::PointerEvents {

// What a press at a point lands on: the topmost raycast-target graphic there (outside the
// parts its masks clip away), or the modal layer drawn over everything below it that the
// point meets.
struct Hit {
  Graphic* graphic = nullptr;
  InputBlocker* blocker = nullptr;
};

// Pointer positions are screen pixels with the origin at the bottom left.
Hit HitAt(Vec2 pixels);
Graphic* GraphicAt(Vec2 pixels);
// The selectable on the topmost graphic's object or its nearest ancestor with one.
Selectable* SelectableAt(Vec2 pixels);
bool IsOverControl(Vec2 pixels);
// The modal layer drawn over all others, or null when none is up: the bounds within which
// the interface takes input.
InputBlocker* TopBlocker();

}  // namespace Engine::PointerEvents
