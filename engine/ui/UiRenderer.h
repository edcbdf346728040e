// Draws every canvas over the scene, each in hierarchy order (a parent under its children).
#pragma once

#include "engine/render/Painter.h"

namespace Engine {

void DrawCanvases(Painter& painter);

}  // namespace Engine
