/*
 * Collects the sprite renderers of the direct children once, in Awake, and passes each opacity to
 * those that still exist; children without a renderer are skipped.
 */
#include "scenery/Wave.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

void Wave::Awake() {
  _renderers.clear();
  for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
    if (auto* renderer = Object().Child(i).GetComponent<Engine::SpriteRenderer>()) {
      _renderers.emplace_back(renderer);
    }
  }
}

void Wave::SetAlpha(float alpha) {
  for (const auto& renderer : _renderers) {
    if (renderer) {
      renderer->SetOpacity(alpha);
    }
  }
}
