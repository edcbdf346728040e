/*
 * Works out the camera's orthographic half-height from the screen's shape and sets it on the
 * camera. Awake, SetUprightFit and a changed size or safe area seen in Update all lead to Fit,
 * which remembers what it fitted to. Only an upright screen with the BOARD fit is measured by the
 * board; otherwise the scene's frame decides.
 */
#include "screen/CameraSize.h"

#include <algorithm>
#include <cmath>

#include "core/BoardConstants.h"
#include "engine/core/SafeArea.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "scenery/SceneFrame.h"

namespace {

// The board's constants and the camera's frame are kept apart, so a larger map or tile stops the
// build here instead of being cut off at the screen's edge.
static_assert(CameraSize::BOARD_HALF_WIDTH >= BoardConstants::MAP_COLUMNS * BoardConstants::TILE_WIDTH * 0.5f);
static_assert(CameraSize::BOARD_TOP >= BoardConstants::BOARD_CENTER_Y + BoardConstants::LAYOUT_CENTER_Y +
                                           BoardConstants::MAP_ROWS * BoardConstants::TILE_HEIGHT * 0.5f);
static_assert(CameraSize::BOARD_BOTTOM <= BoardConstants::BOARD_CENTER_Y + BoardConstants::LAYOUT_CENTER_Y -
                                              BoardConstants::MAP_ROWS * BoardConstants::TILE_HEIGHT * 0.5f);

// The half-height that shows the board between the controls' bands and the insets.
float BoardHalfHeight(Engine::ScreenSize screen) {
  const float width = static_cast<float>(screen.width);
  const float height = static_cast<float>(screen.height);
  const Engine::Insets insets = Engine::SafeArea::InScreenPixels();
  // The share of the width and of the height kept clear at each side, the larger of two.
  const float side = std::min(0.45f, std::max(insets.left, insets.right) / width);
  const float band = CameraSize::UPRIGHT_CONTROLS_BAND * Engine::Canvas::ScaleFor(screen);
  // The cap of 0.45 leaves at least a tenth of the screen, so the divisors below stay above zero.
  const float edge = std::min(0.45f, (band + std::max(insets.top, insets.bottom)) / height);
  // A half-width becomes a half-height by height over width: 1080 x 1920 without insets gives 4.06
  // * 1920 / 1080, about 7.22. The larger result wins, as a smaller one would cut the board in the
  // other direction.
  const float byWidth = CameraSize::BOARD_HALF_WIDTH / (1.0f - 2.0f * side) * height / width;
  const float byHeight = std::max(CameraSize::BOARD_TOP, -CameraSize::BOARD_BOTTOM) / (1.0f - 2.0f * edge);
  return std::max(byWidth, byHeight);
}

}  // namespace

std::optional<float> CameraSize::FittedHalfHeight(float aspect) {
  if (!std::isfinite(aspect) || aspect <= 0.0f) {
    return std::nullopt;
  }
  // With the 12.8 x 8 frame, aspect 2 keeps 4, while aspect 0.5 needs 6.4 / 0.5 = 12.8.
  return std::max(SceneFrame::HALF_HEIGHT, SceneFrame::HALF_WIDTH / aspect);
}

std::optional<float> CameraSize::FittedHalfHeight(Engine::ScreenSize screen, eUprightFit fit) {
  if (screen.width <= 0 || screen.height <= 0) {
    return std::nullopt;
  }
  if (fit == eUprightFit::BOARD && Engine::Canvas::IsUpright(screen)) {
    return BoardHalfHeight(screen);
  }
  return FittedHalfHeight(static_cast<float>(screen.width) / static_cast<float>(screen.height));
}

void CameraSize::SetUprightFit(eUprightFit fit) {
  _uprightFit = fit;
  Fit();
}

void CameraSize::Awake() { Fit(); }

void CameraSize::Update() {
  const Engine::ScreenSize screen{Engine::Screen::Width(), Engine::Screen::Height()};
  if (!_fittedTo || _fittedTo->width != screen.width || _fittedTo->height != screen.height ||
      _fittedInsets != Engine::SafeArea::Get()) {
    Fit();
  }
}

// The screen's size changes with a window event, which brings a frame.
Engine::Activity CameraSize::UpdateActivity() const { return Engine::Activity::Resting(); }

void CameraSize::Fit() {
  const Engine::ScreenSize screen{Engine::Screen::Width(), Engine::Screen::Height()};
  // Noted before the camera is looked for, so a missing camera or an empty screen is not tried
  // again every frame.
  _fittedTo = screen;
  _fittedInsets = Engine::SafeArea::Get();
  auto* camera = Object().GetComponent<Engine::Camera>();
  if (camera == nullptr) {
    return;
  }
  if (const auto halfHeight = FittedHalfHeight(screen, _uprightFit)) {
    camera->SetOrthographicSize(*halfHeight);
  }
}
