// Scales a background picture centred on the camera so that it covers the whole view on
// any screen shape. The picture is made for the 12.8 x 8 unit frame of the 16:10 reference
// screen, where it keeps its size; a wider, squarer or upright screen shows more than the
// frame, and the picture grows just enough (keeping its proportions) to leave no bare edge.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct CameraView;

class CoverView : public Engine::Component {
 public:
  static constexpr float FRAME_HALF_WIDTH = 6.4f;
  static constexpr float FRAME_HALF_HEIGHT = 4.0f;

  // The factor the picture is drawn at on that view: 1 while the frame fills it, never less.
  static float CoverScale(const CameraView& view);

 protected:
  void Awake() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  void Cover();

  Engine::Vec3 _ownScale{1.0f, 1.0f, 1.0f};
};
