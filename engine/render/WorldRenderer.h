// Draws the scene's sprite renderers, in draw order, as the main camera sees them, and
// the debug overlay's outlines on top when it is on.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

void DrawWorld(const Runtime& runtime, const Camera& camera, Painter& painter);
void DrawSprite(const SpriteRenderer& renderer, const Camera& camera, Painter& painter);
void DrawDebugOverlay(const Camera& camera, Painter& painter);

}  // namespace Engine
