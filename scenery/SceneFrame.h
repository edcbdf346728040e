// The frame the board and the scenery are laid out in: the reference screen of 1280 x 800
// pixels at 100 pixels per unit, centred on the scene's origin. The backgrounds cover it
// exactly and the camera fit keeps all of it in view on every screen shape.
#pragma once

namespace SceneFrame {

inline constexpr float WIDTH = 12.8f;
inline constexpr float HEIGHT = 8.0f;
inline constexpr float HALF_WIDTH = WIDTH * 0.5f;
inline constexpr float HALF_HEIGHT = HEIGHT * 0.5f;

}  // namespace SceneFrame
