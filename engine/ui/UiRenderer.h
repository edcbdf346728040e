// Draws every canvas over the scene, each in hierarchy order (a parent under its children),
// each graphic clipped by the masks above it, and the keyboard focus ring over the canvas
// of the focused control.
#pragma once

#include "engine/render/Painter.h"

namespace Engine {

void DrawCanvases(Painter& painter);

}  // namespace Engine
