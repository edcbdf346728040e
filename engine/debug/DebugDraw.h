// A debug overlay: outlines in world space (scene units) that any code may add while a
// frame runs; the renderer draws the current frame's list on top of the scene when the
// overlay is on (`--debug-draw`). Shapes last one frame: the first shape added in a new
// frame drops the previous frame's list. While the overlay is off, adding does nothing.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace Engine {

namespace DebugColors {
inline constexpr Color YELLOW{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color CYAN{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace DebugColors

namespace DebugDraw {

struct Line {
  Vec2 from;
  Vec2 to;
  Color color;
};

// An axis-aligned outline from min (bottom left) to max (top right).
struct Rectangle {
  Vec2 min;
  Vec2 max;
  Color color;
};

struct Circle {
  Vec2 centre;
  float radius = 0.0f;
  Color color;
};

struct Shapes {
  std::vector<Line> lines;
  std::vector<Rectangle> rectangles;
  std::vector<Circle> circles;

  bool Empty() const { return lines.empty() && rectangles.empty() && circles.empty(); }
};

void SetEnabled(bool enabled);
bool Enabled();

void AddLine(Vec2 from, Vec2 to, Color color);
void AddRectangle(Vec2 min, Vec2 max, Color color);
void AddCircle(Vec2 centre, float radius, Color color);

// The shapes added in the current frame of the running engine; empty when the overlay is off.
const Shapes& CurrentShapes();

void Clear();

}  // namespace DebugDraw
}  // namespace Engine
