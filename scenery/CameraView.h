// What the main camera shows, in scene units around its centre. There is nothing to show
// without a camera or while the screen has no area (a minimised window), and the scenery
// then stands still rather than divide by zero.
#pragma once

#include <optional>

struct CameraView {
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
};

std::optional<CameraView> MainCameraView();
