// A user-interface rectangle of a given size at an anchored position, for the UI tests.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace EngineTest {

inline Engine::SceneObject& Panel(const char* name, Engine::SceneObject& parent, Engine::Vec2 size,
                                  Engine::Vec2 position) {
  Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent);
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

}  // namespace EngineTest
