#include "lib/particles/SpriteParticleEmitterArea.h"

#include <cmath>

#include "engine/core/Random.h"

namespace Lib::SpriteParticles {

namespace {
constexpr float TWO_PI = 6.2831855f;
constexpr float PI = 3.1415927f;
}  // namespace

Engine::Vec2 SpriteParticleEmitterArea::RandomPoint() const {
  using Engine::Random::Value;
  switch (shape) {
    case eSpriteParticleEmitterShape::Point:
      return position;
    case eSpriteParticleEmitterShape::Line:
      return position + size * Value();
    case eSpriteParticleEmitterShape::Rectangle: {
      const float u1 = Value();
      const float u2 = Value();
      return {position.x + size.x * u1, position.y + size.y * u2};
    }
    case eSpriteParticleEmitterShape::Circle: {
      const float a = TWO_PI * Value();
      // The folded sum of two draws has the density 2r, which spreads points evenly over
      // the disc instead of crowding them at its centre.
      const float u2 = Value();
      const float u3 = Value();
      float r = u2 + u3;
      if (r > 1.0f) {
        r = 2.0f - r;
      }
      return position + Engine::Vec2{r * std::cos(a) * size.x, r * std::sin(a) * size.x};
    }
    case eSpriteParticleEmitterShape::Ellipse: {
      const float a = 2.0f * (PI * Value());
      const float r = std::sqrt(Value());
      return position + Engine::Vec2{r * std::cos(a) * size.x, r * std::sin(a) * size.y};
    }
  }
  return position;
}

}  // namespace Lib::SpriteParticles
