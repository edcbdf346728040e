/*
 * Converts between scene units and screen pixels for an orthographic view and keeps track of which
 * camera is the main one. Cameras enter and leave a shared list as they are enabled and disabled.
 * The conversions read the screen size and the object's position on each call, so a resize or a
 * move needs no update here.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/ConfigFields.h"

namespace Engine {
namespace {

// Enabled cameras in the order they were enabled; the first is the main one.
std::vector<Camera*>& LiveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

Vec2 ScreenPixels() {
  const ScreenSize screen = Runtime::Current().GetScreenSize();
  // At least one pixel each way, so a screen of size 0 cannot cause a division by zero in the
  // aspect or the scale.
  return {static_cast<float>(std::max(screen.width, 1)), static_cast<float>(std::max(screen.height, 1))};
}

}  // namespace

Camera* Camera::Main() { return LiveCameras().empty() ? nullptr : LiveCameras().front(); }

void Camera::OnEnable() { LiveCameras().push_back(this); }

// If this was the main camera, the next in the list takes over; enabling it again puts it at the
// back.
void Camera::OnDisable() { std::erase(LiveCameras(), this); }

void Camera::SetOrthographicSize(float halfHeight) {
  // Written as a negated comparison so that NaN is refused too; the old value stays.
  if (!(halfHeight > 0.0f)) {
    Log::Error("Camera half-height must be above 0, not " + std::to_string(halfHeight) + ".");
    return;
  }
  halfHeight_ = halfHeight;
}

float Camera::Aspect() const {
  const Vec2 screen = ScreenPixels();
  return screen.x / screen.y;
}

float Camera::PixelsPerUnit() const { return ScreenPixels().y / (2.0f * halfHeight_); }

Vec2 Camera::WorldToScreen(Vec2 world) const {
  const Vec2 screen = ScreenPixels();
  const Vec3 eye = Object().WorldPosition();
  const float scale = PixelsPerUnit();
  // With the eye at (1, 0), 100 pixels per unit and a 1280 x 800 screen, the point (3, 1) lands on
  // (840, 500).
  return {(world.x - eye.x) * scale + screen.x * 0.5f, (world.y - eye.y) * scale + screen.y * 0.5f};
}

Vec2 Camera::ScreenToWorld(Vec2 pixels) const {
  const Vec2 screen = ScreenPixels();
  const Vec3 eye = Object().WorldPosition();
  const float scale = PixelsPerUnit();
  return {(pixels.x - screen.x * 0.5f) / scale + eye.x, (pixels.y - screen.y * 0.5f) / scale + eye.y};
}

void Camera::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "Camera", Object());
  fields.Float("halfHeight", [this](float halfHeight) { SetOrthographicSize(halfHeight); });
  fields.Colour("background", [this](Color color) { background_ = color; });
}

}  // namespace Engine
