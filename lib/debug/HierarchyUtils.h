// A walker over the scene-object tree: the handler sees each object with its depth below
// the object the walk started from (0 for that one).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Lib::Utils {

using GameObjectHandler = std::function<void(Engine::SceneObject& go, int depthLevel)>;

struct HierarchyUtils {
  // Walks every active root object whose name starts with one of filterNames, once each.
  static void IterateScene(const GameObjectHandler& handler, const std::vector<std::string>& filterNames);
  static void IterateGameObject(Engine::SceneObject& go, const GameObjectHandler& handler, bool recursive);
  static void DoIterate(Engine::SceneObject& go, const GameObjectHandler& handler, bool recursive, int depthLevel);
};

}  // namespace Lib::Utils
