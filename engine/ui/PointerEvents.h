// The pointer and the user interface: which control lies under the pointer, and the
// press and release that make a click. A press is a click when it starts and ends on the
// same pressable control. Every raycast-target graphic counts as "over a control", so
// the game leaves presses that land on the interface to it.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine::PointerEvents {

// Pointer positions are screen pixels with the origin at the bottom left.
Graphic* GraphicAt(Vec2 pixels);
// The selectable on the topmost graphic's object or its nearest ancestor with one.
Selectable* SelectableAt(Vec2 pixels);
bool IsOverControl(Vec2 pixels);

// Handles this frame's press and release; the first canvas calls it once per frame.
void Process();

}  // namespace Engine::PointerEvents
