// Where particles are born, relative to the emitter's emit point. A small value type:
// copied, never shared.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Lib::SpriteParticles {

enum class eSpriteParticleEmitterShape : std::int32_t {
  Point = 0,
  Line = 1,
  Rectangle = 2,
  Circle = 3,
  Ellipse = 4,
};

struct SpriteParticleEmitterArea {
  eSpriteParticleEmitterShape shape = eSpriteParticleEmitterShape::Point;
  // The point itself, the start of the line, a corner of the rectangle, the centre of the
  // circle or of the ellipse.
  Engine::Vec2 position;
  // The line's direction and length, the rectangle's width and height, the circle's radius
  // in x (y unused), the ellipse's two semi-axes.
  Engine::Vec2 size;

  // A point drawn evenly over the area (an unknown shape gives position).
  Engine::Vec2 RandomPoint() const;
};

}  // namespace Lib::SpriteParticles
