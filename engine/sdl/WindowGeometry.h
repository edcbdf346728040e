// The arithmetic of the window, apart from SDL so it can be checked by itself: the size the
// window opens at and how a point of the window maps to the pixels drawn. On a high-density
// display a window of 1280 x 800 points has 2560 x 1600 pixels; the game draws all of them
// and so must see the pointer in pixels too.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace Engine {

// The share of the usable display area (without task bars and docks) a new window takes.
inline constexpr float WINDOW_SHARE_OF_DISPLAY = 0.85f;
inline constexpr int WINDOW_ASPECT_WIDTH = 16;
inline constexpr int WINDOW_ASPECT_HEIGHT = 10;

// The largest 16:10 size that fits WINDOW_SHARE_OF_DISPLAY of both sides of the usable area,
// at least 1 x 1.
ScreenSize FittingWindowSize(ScreenSize usable);

// A point of the window (origin top left, in the window's units) in drawable pixels with
// the origin at the bottom left.
Vec2 WindowPointToPixels(Vec2 point, ScreenSize window, ScreenSize drawable);

}  // namespace Engine
