// Whether the piece drawn on a tile agrees with the tile's top code, which is what the rules
// play: no piece on an empty floor or a wall, a stone on a stone, a fruit on a fruit code, a
// hedgehog on a hedgehog and an anteater looking the way its code says.
#pragma once

#include "core/Tile.h"

namespace PieceAgreement {

constexpr int NO_PIECE = -1;
constexpr int FRUIT_TYPE_LAST = 7;
constexpr int HEDGEHOG_TYPE = 8;
constexpr int STONE_TYPE = 13;

// itemType: the piece's item type (fruits 0..7, hedgehog 8, anteaters 9..12 looking right,
// up, left, down, stone 13), or NO_PIECE.
constexpr bool Agrees(int top, int itemType) {
  if (top == Tile::NOTHING || top == Tile::WALL) return itemType == NO_PIECE;
  if (top == Tile::STONE) return itemType == STONE_TYPE;
  if (top >= Tile::FRUIT_FIRST && top <= Tile::FRUIT_LAST) return itemType >= 0 && itemType <= FRUIT_TYPE_LAST;
  if (top == Tile::HEDGEHOG) return itemType == HEDGEHOG_TYPE;
  if (top >= Tile::ANTEATER_RIGHT && top <= Tile::ANTEATER_DOWN) return itemType == top + 1;
  return false;
}

}  // namespace PieceAgreement
