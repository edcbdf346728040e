/*
 * Divides an area into cells and fits drawings into them. FitInto measures the object through
 * DrawnBounds at unit scale, then scales and shifts it so the drawing's centre, not the object's
 * origin, lands on the cell's centre.
 */
#include "app/gallery/GalleryLayout.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"

namespace {

constexpr float CELL_MARGIN = 0.9f;  // share of the cell the drawing may fill

}  // namespace

std::vector<GalleryCell> GalleryGrid(Engine::Vec2 areaCenter, Engine::Vec2 areaSize, int columns, int rows) {
  std::vector<GalleryCell> cells;
  if (columns <= 0 || rows <= 0) {
    return cells;
  }
  const Engine::Vec2 size{areaSize.x / static_cast<float>(columns), areaSize.y / static_cast<float>(rows)};
  const Engine::Vec2 topLeft{areaCenter.x - areaSize.x * 0.5f, areaCenter.y + areaSize.y * 0.5f};
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // The half step gives the cell's centre; y grows upwards, so later rows subtract.
      cells.push_back({{topLeft.x + size.x * (static_cast<float>(column) + 0.5f),
                        topLeft.y - size.y * (static_cast<float>(row) + 0.5f)},
                       size});
    }
  }
  return cells;
}

std::optional<Engine::Bounds> DrawnBounds(const Engine::SceneObject& object) {
  std::optional<Engine::Vec2> min;
  Engine::Vec2 max;
  const auto renderers = object.GetComponentsInChildren<Engine::SpriteRenderer>();
  for (const Engine::SpriteRenderer* renderer : renderers) {
    if (!renderer->GetSprite()) {
      continue;
    }
    const Engine::Bounds box = renderer->WorldBounds();
    // The first box seeds both corners; max means nothing until min is set.
    if (!min) {
      min = box.Min();
      max = box.Max();
      continue;
    }
    min = Engine::Vec2{std::min(min->x, box.Min().x), std::min(min->y, box.Min().y)};
    max = Engine::Vec2{std::max(max.x, box.Max().x), std::max(max.y, box.Max().y)};
  }
  if (!min) {
    return std::nullopt;
  }
  return Engine::Bounds{(*min + max) * 0.5f, max - *min};
}

void FitInto(Engine::SceneObject& object, const GalleryCell& cell, float maxScale) {
  // Measured at the origin, the box's centre is also the drawing's offset from the object's own
  // origin.
  object.SetLocalScale({1.0f, 1.0f, 1.0f});
  object.SetWorldPosition({0.0f, 0.0f, 0.0f});
  const auto bounds = DrawnBounds(object);
  if (!bounds || bounds->size.x <= 0.0f || bounds->size.y <= 0.0f) {
    object.SetWorldPosition({cell.center.x, cell.center.y, 0.0f});
    return;
  }
  // The tightest limit wins: a 3.6 x 1 drawing in a 1.8 x 3.6 cell with maxScale 1 gets 1.8 * 0.9
  // / 3.6 = 0.45.
  const float scale = std::min({maxScale, cell.size.x * CELL_MARGIN / bounds->size.x,
                                cell.size.y * CELL_MARGIN / bounds->size.y});
  object.SetLocalScale({scale, scale, 1.0f});
  const Engine::Vec2 offset = bounds->center * scale;
  object.SetWorldPosition({cell.center.x - offset.x, cell.center.y - offset.y, 0.0f});
}
