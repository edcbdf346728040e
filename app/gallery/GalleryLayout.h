// Where things go on a gallery page: grid cells on the 12.8 x 8 unit screen centred on the
// origin, and fitting a drawn object into a cell whatever the size of its pictures.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"

struct GalleryCell {
  Engine::Vec2 center;
  Engine::Vec2 size;
};

// columns x rows equal cells filling the area, row by row from the top left.
std::vector<GalleryCell> GalleryGrid(Engine::Vec2 areaCenter, Engine::Vec2 areaSize, int columns, int rows);

// The box around every sprite that the object's active subtree draws; nothing when it
// draws none.
std::optional<Engine::Bounds> DrawnBounds(const Engine::SceneObject& object);

// Scales the object by at most maxScale and moves it so its drawing sits centred in the
// cell, leaving a small margin; an object that draws nothing goes to the cell's centre.
void FitInto(Engine::SceneObject& object, const GalleryCell& cell, float maxScale);
