/*
 * Copies the given scene pointers into Ref members; an entry left out of References resets its
 * layer to null.
 */
#include "field/Layers.h"

#include "field/TopParticles.h"

void Layers::Set(const References& references) {
  _background = references.background;
  _floorTiles = references.floorTiles;
  _items = references.items;
  _topParticles = references.topParticles;
  _sky = references.sky;
  _GUI = references.gui;
  _dialogs = references.dialogs;
}
