// The board: a grid of tiles and the rules of a move, of pairing and of the anteaters'
// catch, all decided on tile codes. What the player sees of it goes out through the
// listener, so the same rules run in the game, the level tool and the tests.
#pragma once

#include "core/IBoardListener.h"
#include "core/LevelRecord.h"
#include "core/Move.h"
#include "core/Tile.h"

class Board {
 public:
  static constexpr int BOARD_X_MAX = 8;
  static constexpr int BOARD_Y_MAX = 8;
  static constexpr float TILE_WIDTH = 0.94f;
  static constexpr float TILE_HEIGHT = 0.94f;
  static constexpr int MASK_DISPLAY_TILE = 128;
  static constexpr int MASK_WALL = 64;
  static constexpr int MASK_ITEM = 63;
  static constexpr float BOARD_CENTER_X = 0.0f;
  static constexpr float BOARD_CENTER_Y = -0.6f;
  // Start delay between neighbouring pieces of one line; the pieces use the same value.
  static constexpr float MOVE_DELAY = 0.05f;

  static constexpr int WORLDS = 3;
  static constexpr int MAP_ROWS = 6;
  static constexpr int MAP_COLUMNS = 8;
  static const int _tileOffset[WORLDS];
  static const int _tileMap[WORLDS][MAP_ROWS][MAP_COLUMNS];

  explicit Board(IBoardListener& listener) : _listener(&listener) {}

  // Builds the level's tiles, floor tiles and pieces. Refuses (false, nothing changed) a
  // record that does not fit the grid or the floor map, or a world outside 0..2.
  bool LoadLevel(const LevelRecord& level, int world);

  bool Move(eMove aDirection);
  bool DoMove(int x, int y, int stepX, int stepY, int moveDelayCounter);
  void CheckHedgehog(int movableX, int movableY, int checkX, int checkY, int moveCount);
  DynamicItem* MoveTile(int fromX, int fromY, int toX, int toY);

  bool PostCheck();
  bool Match();
  void SetHeartAnim(int x1, int y1, int x2, int y2);
  void ClearTile(int x, int y);

  float GetTileCenterX(int column) const;
  float GetTileCenterY(int row) const;

  Tile& At(int column, int row) { return _board[row][column]; }
  const Tile& At(int column, int row) const { return _board[row][column]; }
  int Width() const { return _width; }
  int Height() const { return _height; }

  bool Moving() const { return _moving; }
  void SetMoving(bool moving) { _moving = moving; }
  bool HasArrow() const { return _hasArrow; }
  bool HasAnteater() const { return _hasAnteater; }
  bool HasMud() const { return _hasMud; }
  bool HasHedgehog() const { return _hasHedgehog; }
  // Dangers of the last move: a fruit ran into mud, a fruit was marked to fight a hedgehog.
  bool SomeoneInMud() const { return _someoneInMud; }
  bool FruitMeetsHedgehog() const { return _fruitMeetsHedgehog; }

  void SetListener(IBoardListener& listener) { _listener = &listener; }

 private:
  float LeftEdge() const;
  float TopEdge() const;

  IBoardListener* _listener;
  Tile _board[BOARD_Y_MAX][BOARD_X_MAX] = {};
  int _width = 0;
  int _height = 0;
  bool _moving = false;
  bool _someoneInMud = false;
  bool _fruitMeetsHedgehog = false;
  bool _hasArrow = false;
  bool _hasAnteater = false;
  bool _hasMud = false;
  bool _hasHedgehog = false;
};
