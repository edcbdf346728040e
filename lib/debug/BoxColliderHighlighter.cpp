/*
 * On each update, while the overlay is on and an object is chosen, walks that object's tree and
 * outlines box colliders. OnEnable builds the handler that the walk calls, so it must run before
 * Update: calling an empty std::function throws.
 */
#include "lib/debug/BoxColliderHighlighter.h"

#include "engine/debug/DebugDraw.h"
#include "lib/debug/BoxCollider2D.h"

namespace Lib::Utils {

void BoxColliderHighlighter::OnEnable() {
  boxColliderHighlighter = this;
  handler = [this](Engine::SceneObject& go, int depthLevel) { HighlightNode(go, depthLevel); };
}

void BoxColliderHighlighter::Update() {
  if (!Engine::DebugDraw::Enabled() || !highlightedObject) {
    return;
  }
  HierarchyUtils::IterateGameObject(*highlightedObject, handler, true);
}

void BoxColliderHighlighter::HighlightNode(Engine::SceneObject& go, int) {
  const BoxCollider2D* box = go.GetComponent<BoxCollider2D>();
  if (box == nullptr) {
    return;
  }
  const Engine::Vec2 o = box->offset;
  const Engine::Vec2 h = box->size * 0.5f;
  const Engine::Affine2D toWorld = go.WorldMatrix();
  // The corners go round the box, so joining each to the next, with index 3 wrapping to 0, closes
  // the outline.
  const Engine::Vec2 corners[4] = {
      toWorld.Apply({o.x - h.x, o.y + h.y, 0.0f}).XY(),
      toWorld.Apply({o.x - h.x, o.y - h.y, 0.0f}).XY(),
      toWorld.Apply({o.x + h.x, o.y - h.y, 0.0f}).XY(),
      toWorld.Apply({o.x + h.x, o.y + h.y, 0.0f}).XY(),
  };
  for (int i = 0; i < 4; ++i) {
    Engine::DebugDraw::AddLine(corners[i], corners[(i + 1) % 4], Engine::DebugColors::CYAN);
  }
}

}  // namespace Lib::Utils
