/*
 * Draws a rectangle as four debug lines, each starting where the last one ended.
 */
#include "lib/debug/DebugUtils.h"

#include "engine/debug/DebugDraw.h"

namespace Lib::Utils {

void DebugUtils::DrawRect(const Rect& rect, Engine::Color color) {
  const Engine::Vec2 min = rect.Min();
  const Engine::Vec2 max = rect.Max();
  Engine::DebugDraw::AddLine({min.x, min.y}, {max.x, min.y}, color);
  Engine::DebugDraw::AddLine({max.x, min.y}, {max.x, max.y}, color);
  Engine::DebugDraw::AddLine({max.x, max.y}, {min.x, max.y}, color);
  Engine::DebugDraw::AddLine({min.x, max.y}, {min.x, min.y}, color);
}

void DebugUtils::DrawRect(Engine::Vec2 pointA, Engine::Vec2 pointB, Engine::Color color) {
  // Corners may come in either order: x from 3 to 1 gives width -2, and Max() still lands on 1.
  DrawRect(Rect{pointA.x, pointA.y, pointB.x - pointA.x, pointB.y - pointA.y}, color);
}

}  // namespace Lib::Utils
