/*
 * Computes the draw order afresh from the current height: offset 47 at height -2 gives 153.
 */
#include "field/DrawableItem.h"

#include "engine/core/SceneObject.h"

int DrawableItem::Ground() const {
  return -static_cast<int>(_ground + 100.0f * Object().WorldPosition().y);
}
