// Outlines, on the debug overlay, every box collider in the tree of one chosen object.
// The most recently enabled highlighter is the one Instance() returns.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "lib/debug/HierarchyUtils.h"

namespace Lib::Utils {

class BoxColliderHighlighter : public Engine::Component {
 public:
  static BoxColliderHighlighter* Instance() { return boxColliderHighlighter.Get(); }

  void SetGameObject(Engine::SceneObject* go) { highlightedObject = go; }

  GameObjectHandler handler;
  Engine::Ref<Engine::SceneObject> highlightedObject;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void HighlightNode(Engine::SceneObject& go, int depthLevel);

  static inline Engine::Ref<BoxColliderHighlighter> boxColliderHighlighter;
};

}  // namespace Lib::Utils
