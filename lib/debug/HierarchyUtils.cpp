/*
 * Walks scene-object trees depth first, calling the handler on a parent before its children.
 * IterateScene picks the roots and sends each through IterateGameObject, which starts the
 * recursion in DoIterate at depth 0.
 */
#include "lib/debug/HierarchyUtils.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Lib::Utils {

void HierarchyUtils::IterateScene(const GameObjectHandler& handler, const std::vector<std::string>& filterNames) {
  // Taken first: a handler may add or remove roots while the walk runs.
  std::vector<Engine::Ref<Engine::SceneObject>> roots;
  for (const auto& root : Engine::Runtime::Current().Roots()) {
    roots.emplace_back(root.get());
  }
  for (const auto& root : roots) {
    Engine::SceneObject* object = root.Get();
    // Tested when the root's turn comes, since an earlier handler call may have destroyed or
    // deactivated it.
    if (object == nullptr || !object->ActiveInHierarchy()) {
      continue;
    }
    // An empty filter list matches no root, so nothing is walked.
    const bool wanted = std::any_of(filterNames.begin(), filterNames.end(),
                                    [&](const std::string& prefix) { return object->Name().starts_with(prefix); });
    if (wanted) {
      IterateGameObject(*object, handler, true);
    }
  }
}

void HierarchyUtils::IterateGameObject(Engine::SceneObject& go, const GameObjectHandler& handler, bool recursive) {
  DoIterate(go, handler, recursive, 0);
}

void HierarchyUtils::DoIterate(Engine::SceneObject& go, const GameObjectHandler& handler, bool recursive,
                               int depthLevel) {
  handler(go, depthLevel);
  if (!recursive) {
    return;
  }
  // Children are read after the handler returns, so it must leave this object alive; children it
  // adds here are visited too.
  for (std::size_t i = 0; i < go.ChildCount(); ++i) {
    DoIterate(go.Child(i), handler, recursive, depthLevel + 1);
  }
}

}  // namespace Lib::Utils
