/*
 * Rescales a picture on each update from the local scale saved in Awake, so repeated calls do not
 * compound; without a view the last scale stays.
 */
#include "scenery/CoverView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "scenery/CameraView.h"

float CoverView::CoverScale(const CameraView& view) {
  // A half view of 8 x 4 gives max(1, 1.25, 1) = 1.25.
  return std::max({1.0f, view.halfWidth / FRAME_HALF_WIDTH, view.halfHeight / FRAME_HALF_HEIGHT});
}

void CoverView::Awake() {
  _ownScale = Object().LocalScale();
  Cover();
}

void CoverView::Update() { Cover(); }

void CoverView::Cover() {
  const std::optional<CameraView> view = MainCameraView();
  if (!view) {
    return;
  }
  const float scale = CoverScale(*view);
  Object().SetLocalScale({_ownScale.x * scale, _ownScale.y * scale, _ownScale.z});
}

// The view changes with the screen's size, which comes with a window event.
Engine::Activity CoverView::UpdateActivity() const { return Engine::Activity::Resting(); }
