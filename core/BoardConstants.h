// Constants and floor maps of the board, shared by every board type, and the layout
// figures that place the board on the screen: whatever draws a board (the game, the
// gallery) takes them from here.
#pragma once

#include <array>

struct BoardConstants {
  static constexpr int BOARD_X_MAX = 8;
  static constexpr int BOARD_Y_MAX = 8;
  static constexpr float TILE_WIDTH = 0.94f;
  static constexpr float TILE_HEIGHT = 0.94f;
  static constexpr int MASK_DISPLAY_TILE = 128;
  static constexpr int MASK_WALL = 64;
  static constexpr int MASK_ITEM = 63;
  static constexpr float BOARD_CENTER_X = 0.0f;
  static constexpr float BOARD_CENTER_Y = -0.6f;
  // The 1280 x 800 layout's centre stands this high in the items layer (32 pixels at 100
  // pixels a unit); the board's top edge is raised by it, as the decorations are.
  static constexpr float LAYOUT_CENTER_Y = 0.32f;
  // A piece's foot lies half a tile below its centre, where it rests: its ground offset,
  // which orders it among what stands on the board.
  static constexpr float PIECE_FOOT_OFFSET = TILE_HEIGHT * 0.5f;
  // Start delay between neighbouring pieces of one line; the pieces use the same value.
  static constexpr float MOVE_DELAY = 0.05f;

  static constexpr int WORLDS = 3;
  static constexpr int MAP_ROWS = 6;
  static constexpr int MAP_COLUMNS = 8;

  // Per world, the template number of its first floor tile.
  static constexpr int _tileOffset[WORLDS] = {1, 3, 1};
  // 6 x 8 cells of two floor variants each (one per nibble); the maps are checkerboards.
  using FloorMap = std::array<std::array<int, MAP_COLUMNS>, MAP_ROWS>;
  // The meadow and the shore share one map.
  static constexpr FloorMap OPEN_FLOOR_MAP = {{{0x50, 0x41, 0x52, 0x41, 0x50, 0x41, 0x52, 0x41},
                                               {0x41, 0x50, 0x41, 0x50, 0x41, 0x50, 0x41, 0x50},
                                               {0x52, 0x41, 0x50, 0x41, 0x52, 0x41, 0x50, 0x41},
                                               {0x41, 0x50, 0x41, 0x50, 0x41, 0x50, 0x41, 0x50},
                                               {0x50, 0x41, 0x52, 0x41, 0x50, 0x41, 0x52, 0x41},
                                               {0x41, 0x50, 0x41, 0x50, 0x41, 0x50, 0x41, 0x50}}};
  static constexpr FloorMap TOWN_FLOOR_MAP = {{{0x20, 0x31, 0x20, 0x31, 0x20, 0x31, 0x20, 0x31},
                                               {0x31, 0x20, 0x31, 0x20, 0x31, 0x20, 0x31, 0x20},
                                               {0x20, 0x31, 0x20, 0x31, 0x20, 0x31, 0x20, 0x31},
                                               {0x31, 0x20, 0x31, 0x20, 0x31, 0x20, 0x31, 0x20},
                                               {0x20, 0x31, 0x20, 0x31, 0x20, 0x31, 0x20, 0x31},
                                               {0x31, 0x20, 0x31, 0x20, 0x31, 0x20, 0x31, 0x20}}};
  // Per world, indexed [world][map row][map column].
  static constexpr std::array<FloorMap, WORLDS> _tileMap = {OPEN_FLOOR_MAP, TOWN_FLOOR_MAP, OPEN_FLOOR_MAP};

  // Anteater sight by top code minus ANTEATER_RIGHT: right, up, left, down.
  static constexpr int ANTEATER_STEP_X[4] = {1, 0, -1, 0};
  static constexpr int ANTEATER_STEP_Y[4] = {0, -1, 0, 1};
};
