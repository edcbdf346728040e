// Rectangles drawn as four debug lines on the debug overlay (engine/debug/DebugDraw.h).
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "lib/debug/Rect.h"

namespace Lib::Utils {

struct DebugUtils {
  // The edges in the order bottom, right, top, left.
  static void DrawRect(const Rect& rect, Engine::Color color);
  // The rectangle with corner pointA and size pointB - pointA.
  static void DrawRect(Engine::Vec2 pointA, Engine::Vec2 pointB, Engine::Color color);
};

}  // namespace Lib::Utils
