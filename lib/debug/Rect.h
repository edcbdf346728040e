// An axis-aligned rectangle in scene units: a corner (x, y) at the bottom left and a size.
#pragma once

#include "engine/core/Math.h"

namespace Lib::Utils {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static constexpr Rect FromMinMax(Engine::Vec2 min, Engine::Vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  constexpr Engine::Vec2 Min() const { return {x, y}; }
  constexpr Engine::Vec2 Max() const { return {x + width, y + height}; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Lib::Utils
