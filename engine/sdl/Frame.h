// One picture of the running game: the background colour of the main camera, the scene
// as it sees it, the user interface on top, then the debug overlay.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/render/Painter.h"

namespace Engine {

void DrawFrame(const Runtime& runtime, Painter& painter);

}  // namespace Engine
