/*
 * Derives the view's half extents from the orthographic size and aspect, or returns nullopt, which
 * callers must test for.
 */
#include "scenery/CameraView.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

std::optional<CameraView> MainCameraView() {
  const Engine::Camera* camera = Engine::Camera::Main();
  if (camera == nullptr || Engine::Screen::Width() <= 0 || Engine::Screen::Height() <= 0) {
    return std::nullopt;
  }
  const float aspect = camera->Aspect();
  // NaN would pass the <= 0 test alone.
  if (!std::isfinite(aspect) || aspect <= 0.0f) {
    return std::nullopt;
  }
  const float halfHeight = camera->OrthographicSize();
  return CameraView{halfHeight * aspect, halfHeight};
}
