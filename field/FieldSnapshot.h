// A position of the field, kept to take a move back: what stands on each tile, the item
// type of the piece drawn there, and the move count then. Floors never change in a level,
// so they are not kept; neither is anything the pieces were doing, as a position is kept
// only while everything rests.
#pragma once

#include <array>
#include <cstdint>

#include "core/BoardConstants.h"

struct FieldSnapshot {
  static constexpr int TILES = BoardConstants::BOARD_X_MAX * BoardConstants::BOARD_Y_MAX;
  static constexpr std::int8_t NO_PIECE = -1;

  // Row-major over the whole grid, BOARD_X_MAX tiles a row.
  std::array<std::int8_t, TILES> tops{};
  std::array<std::int8_t, TILES> itemTypes{};
  int moves = 0;
};
