// Fits the camera on its object to the screen's shape, so the whole frame the board and
// the scenery are laid out in (12.8 x 8 units) stays in view without stretching: a wide
// screen shows more at the sides, a narrow or upright one more above and below. A resized
// window is refitted in the next frame.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

class CameraSize : public Engine::Component {
 public:
  // The camera half-height that keeps the whole frame in view on a screen of this aspect
  // (width over height); none for a screen without area.
  static std::optional<float> FittedHalfHeight(float aspect);

 protected:
  void Awake() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  void Fit();

  std::optional<Engine::ScreenSize> _fittedTo;
};
