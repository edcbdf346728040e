#include "lib/debug/LayerBounds.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "lib/debug/CameraExtensions.h"

namespace Lib::Utils {
namespace {

// One axis: the low edge is tested first, then the high edge.
float KeepOnAxis(float position, float viewMin, float viewMax, float low, float high) {
  if (viewMax - viewMin > high - low) {
    return (low + high) * 0.5f;
  }
  if (position + viewMin < low) {
    return low - viewMin;
  }
  if (position + viewMax > high) {
    return high - viewMax;
  }
  return position;
}

}  // namespace

Engine::Vec3 KeepCameraInBounds(Engine::Vec3 cameraPosition, const Rect& cameraBounds, Engine::Vec2 bottomLeft,
                                Engine::Vec2 topRight) {
  const Engine::Vec2 viewMin = cameraBounds.Min();
  const Engine::Vec2 viewMax = cameraBounds.Max();
  // The vertical axis tests the top edge first: mirrored, it is the "low" edge of -y.
  const float y = -KeepOnAxis(-cameraPosition.y, -viewMax.y, -viewMin.y, -topRight.y, -bottomLeft.y);
  const float x = KeepOnAxis(cameraPosition.x, viewMin.x, viewMax.x, bottomLeft.x, topRight.x);
  return {x, y, cameraPosition.z};
}

Engine::Vec3 LayerBounds::keepCameraInLayerBounds(Engine::Vec3 cameraPosition) const {
  const Engine::Camera* camera = Engine::Camera::Main();
  if (camera == nullptr) {
    return cameraPosition;
  }
  return KeepCameraInBounds(cameraPosition, CameraExtensions::GetCameraBounds(*camera), bottomLeft, topRight);
}

void LayerBounds::Update() {
  if (!showGizmo || !Engine::DebugDraw::Enabled()) {
    return;
  }
  const Engine::Vec2 offset = Object().WorldPosition().XY();
  Engine::DebugDraw::AddRectangle(offset + bottomLeft, offset + topRight, color);
}

}  // namespace Lib::Utils
