// Fits the camera on its object to the screen's shape without stretching. On a wide screen
// the whole frame the board and the scenery are laid out in (12.8 x 8 units) stays in view,
// a wider one showing more at the sides. On an upright screen a menu keeps that frame too,
// while the game's camera fits the board instead: the largest board with room for the
// pieces that stand over its top row and for the shadows below it, between the bands of
// controls at the top and bottom and clear of the safe-area insets, so the tiles are as
// big as the screen's width allows. A resized window is refitted in the next frame.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeArea.h"

class CameraSize : public Engine::Component {
 public:
  enum class eUprightFit { FRAME, BOARD };

  // Each of the top and bottom bands the game's controls take on an upright screen, in
  // the upright canvas's reference pixels.
  static constexpr float UPRIGHT_CONTROLS_BAND = 200.0f;
  // The board's largest frame, around the scene's origin, with its margins.
  static constexpr float BOARD_HALF_WIDTH = 3.76f + 0.3f;
  static constexpr float BOARD_TOP = 2.54f + 0.7f;
  static constexpr float BOARD_BOTTOM = -3.10f - 0.45f;

  // The camera half-height that keeps the whole frame in view on a screen of this aspect
  // (width over height); none for a screen without area.
  static std::optional<float> FittedHalfHeight(float aspect);
  // The half-height for this screen with the given fit where it is upright.
  static std::optional<float> FittedHalfHeight(Engine::ScreenSize screen, eUprightFit fit);

  void SetUprightFit(eUprightFit fit);

 protected:
  void Awake() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  void Fit();

  eUprightFit _uprightFit = eUprightFit::FRAME;
  std::optional<Engine::ScreenSize> _fittedTo;
  Engine::Insets _fittedInsets;
};
