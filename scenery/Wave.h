// One wave of the shore: a group of foam sprites, the direct children of its object,
// whose opacity is set together.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SpriteRenderer;
}

class Wave : public Engine::Component {
 public:
  // alpha in [0, 1]; each sprite keeps its red, green and blue.
  void SetAlpha(float alpha);

 protected:
  void Awake() override;

 private:
  std::vector<Engine::Ref<Engine::SpriteRenderer>> _renderers;
};
