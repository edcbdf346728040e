// A box on an object, in its local space: an offset from its origin and a size. The game has
// no physics; boxes are drawn by the box-collider highlighter for inspection.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Lib::Utils {

class BoxCollider2D : public Engine::Component {
 public:
  Engine::Vec2 offset;
  Engine::Vec2 size{1.0f, 1.0f};
};

}  // namespace Lib::Utils
