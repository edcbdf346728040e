/*
 * Paints back to front, each layer over the one before, and finishes the painter last. Without a
 * main camera the canvases still appear, on black.
 */
#include "engine/sdl/Frame.h"

#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiRenderer.h"

namespace Engine {

void DrawFrame(const Runtime& runtime, Painter& painter) {
  const Camera* camera = Camera::Main();
  painter.Clear(camera != nullptr ? camera->BackgroundColor() : Color::Black());
  if (camera != nullptr) {
    DrawWorld(runtime, *camera, painter);
  }
  DrawCanvases(painter);
  if (camera != nullptr) {
    DrawDebugOverlay(*camera, painter);
  }
  painter.Finish();
}

}  // namespace Engine
