/*
 * Plain arithmetic on sizes and points that guards against empty input: sizes never drop below 1
 * and divisors never reach zero.
 */
#include "engine/sdl/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// For a usable area of 1920 x 1080 the shares are 1632 and 918, the steps 102 and 91.8, so 91
// steps give 1456 x 910.
ScreenSize FittingWindowSize(ScreenSize usable) {
  const float width = static_cast<float>(usable.width) * WINDOW_SHARE_OF_DISPLAY;
  const float height = static_cast<float>(usable.height) * WINDOW_SHARE_OF_DISPLAY;
  // Whole steps of the aspect, so the size is exactly 16:10.
  const float steps = std::floor(std::min(width / WINDOW_ASPECT_WIDTH, height / WINDOW_ASPECT_HEIGHT));
  const int step = std::max(static_cast<int>(steps), 0);
  return {std::max(step * WINDOW_ASPECT_WIDTH, 1), std::max(step * WINDOW_ASPECT_HEIGHT, 1)};
}

Vec2 WindowPointToPixels(Vec2 point, ScreenSize window, ScreenSize drawable) {
  const float sx = static_cast<float>(drawable.width) / static_cast<float>(std::max(window.width, 1));
  const float sy = static_cast<float>(drawable.height) / static_cast<float>(std::max(window.height, 1));
  // The y axis flips here.
  return {point.x * sx, static_cast<float>(drawable.height) - point.y * sy};
}

}  // namespace Engine
