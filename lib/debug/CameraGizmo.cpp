/*
 * Adds the main camera's view rectangle to the debug overlay on each update while the gizmo is
 * shown.
 */
#include "lib/debug/CameraGizmo.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "lib/debug/CameraExtensions.h"

namespace Lib::Utils {

void CameraGizmo::Update() {
  const Engine::Camera* camera = Engine::Camera::Main();
  if (!showGizmo || !Engine::DebugDraw::Enabled() || camera == nullptr) {
    return;
  }
  const Rect bounds = CameraExtensions::GetCameraBounds(*camera);
  // The bounds are relative to a centre, so this position places them.
  const Engine::Vec2 centre = Object().WorldPosition().XY();
  Engine::DebugDraw::AddRectangle(centre + bounds.Min(), centre + bounds.Max(), color);
}

}  // namespace Lib::Utils
