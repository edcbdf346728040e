#include "screen/CameraSize.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "scenery/SceneFrame.h"

std::optional<float> CameraSize::FittedHalfHeight(float aspect) {
  if (!std::isfinite(aspect) || aspect <= 0.0f) {
    return std::nullopt;
  }
  return std::max(SceneFrame::HALF_HEIGHT, SceneFrame::HALF_WIDTH / aspect);
}

void CameraSize::Awake() { Fit(); }

void CameraSize::Update() {
  const Engine::ScreenSize screen{Engine::Screen::Width(), Engine::Screen::Height()};
  if (!_fittedTo || _fittedTo->width != screen.width || _fittedTo->height != screen.height) {
    Fit();
  }
}

// The screen's size changes with a window event, which brings a frame.
Engine::Activity CameraSize::UpdateActivity() const { return Engine::Activity::Resting(); }

void CameraSize::Fit() {
  const Engine::ScreenSize screen{Engine::Screen::Width(), Engine::Screen::Height()};
  _fittedTo = screen;
  auto* camera = Object().GetComponent<Engine::Camera>();
  if (camera == nullptr || screen.height <= 0) {
    return;
  }
  const auto halfHeight = FittedHalfHeight(static_cast<float>(screen.width) / static_cast<float>(screen.height));
  if (halfHeight) {
    camera->SetOrthographicSize(*halfHeight);
  }
}
