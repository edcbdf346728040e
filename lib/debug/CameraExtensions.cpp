/*
 * Turns half the view's height and its aspect ratio into a centred rectangle: size 5 with aspect 2
 * gives 20 by 10.
 */
#include "lib/debug/CameraExtensions.h"

#include "engine/render/Camera.h"

namespace Lib::Utils {

Rect CameraExtensions::GetCameraBounds(float orthographicSize, float aspect) {
  const float halfWidth = orthographicSize * aspect;
  return Rect::FromMinMax({-halfWidth, -orthographicSize}, {halfWidth, orthographicSize});
}

Rect CameraExtensions::GetCameraBounds(const Engine::Camera& aCamera) {
  return GetCameraBounds(aCamera.OrthographicSize(), aCamera.Aspect());
}

}  // namespace Lib::Utils
