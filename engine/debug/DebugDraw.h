// A debug overlay: outlines in world space (scene units) that any code may add while a
// frame runs; the renderer draws the current frame's list on top of the scene when the
// overlay is on (`--debug-draw`). Shapes last one frame: the first shape added in a new
// frame drops the previous frame's list. While the overlay is off, adding does nothing.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct DebugColor {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend constexpr bool operator==(DebugColor, DebugColor) = default;
};

namespace DebugColors {
inline constexpr DebugColor YELLOW{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr DebugColor RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr DebugColor CYAN{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr DebugColor GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr DebugColor WHITE{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace DebugColors

namespace DebugDraw {

struct Line {
  Vec2 from;
  Vec2 to;
  DebugColor color;
};

// An axis-aligned outline from min (bottom left) to max (top right).
struct Rectangle {
  Vec2 min;
  Vec2 max;
  DebugColor color;
};

struct Circle {
  Vec2 centre;
  float radius = 0.0f;
  DebugColor color;
};

struct Shapes {
  std::vector<Line> lines;
  std::vector<Rectangle> rectangles;
  std::vector<Circle> circles;

  bool Empty() const { return lines.empty() && rectangles.empty() && circles.empty(); }
};

void SetEnabled(bool enabled);
bool Enabled();

void AddLine(Vec2 from, Vec2 to, DebugColor color);
void AddRectangle(Vec2 min, Vec2 max, DebugColor color);
void AddCircle(Vec2 centre, float radius, DebugColor color);

// The shapes added in the current frame of the running engine; empty when the overlay is off.
const Shapes& CurrentShapes();

void Clear();

}  // namespace DebugDraw
}  // namespace Engine
