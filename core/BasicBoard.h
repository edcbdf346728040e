// The board: a grid of tiles and the rules of a move, of pairing and of the anteaters'
// catch, all decided on tile codes. What the player sees of it goes out through the
// listener, so the same rules run in the game, the level tool and the tests.
//
// The rules are written once, for any listener type: the game's Board talks to an
// IBoardListener, while the solver's board names the silent listener itself.
// Speed-up: the solver's listener calls then compile away instead of costing a virtual call
// each, several per piece moved.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "core/BoardConstants.h"
#include "core/IBoardListener.h"
#include "core/LevelRecord.h"
#include "core/Move.h"
#include "core/Tile.h"

template <class Listener>
class BasicBoard : public BoardConstants {
 public:
  explicit BasicBoard(Listener& listener) : _listener(&listener) {}

  // Builds the level's tiles, floor tiles and pieces. Refuses (false, nothing changed) a
  // record that does not fit the grid or the floor map, or a world outside 0..2.
  bool LoadLevel(const LevelRecord& level, int world);

  // Slides every movable piece as far as it goes; true if one moved.
  bool Move(eMove aDirection);
  // An anteater that sees a fruit along its line catches it; true if one did.
  bool PostCheck();
  // Pairs equal neighbours and clears them; true once no fruit is left.
  bool Match();

  float GetTileCenterX(int column) const;
  float GetTileCenterY(int row) const;

  const Tile& At(int column, int row) const { return _board[row][column]; }
  // Handing out a tile to change ends what the board knows of its pieces and pairs: they
  // are reread before the next move, and the next Match makes its full pass (see MarkSettled).
  Tile& TileToChange(int column, int row) {
    _settled = false;
    _piecesKnown = false;
    return _board[row][column];
  }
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

  // For restoring through TileToChange() a position that a Match produced: the board
  // rereads where its pieces stand and takes it that no two equal fruits stand side by side,
  // as Match leaves the tiles, so that the next Match looks for pairs only if a fruit moved
  // next to its kind.
  void MarkSettled();

 private:
  // Pieces of a move in the order it meets them, as bits: a move along rows meets them row
  // by row, a move along columns column by column (Transposed), each line from the edge it
  // heads for (Mirrored when that edge is the far one).
  // Speed-up: one loop over the set bits replaces a scan of every tile in four orders, and
  // meets only the movable pieces. With the branchless pair check of DoMove it took the
  // solver's hard 8 x 6 board from 1.01 M to 1.16 M positions a second (bench_solver_bench).
  static constexpr std::uint64_t Bit(int column, int row) {
    return std::uint64_t{1} << (row * BOARD_X_MAX + column);
  }
  static std::uint64_t Transposed(std::uint64_t bits);
  static std::uint64_t Mirrored(std::uint64_t bits);
  // Slides the pieces whose bits `order` holds in that order.
  // Speed-up: the step is a template argument, so each direction's loop tests only the edge
  // it heads for and the step additions fold into constants.
  template <int STEP_X, int STEP_Y>
  bool MovePieces(std::uint64_t order);
  // Slides the piece of tile (x, y) by the step until something stops it; true if it moved.
  template <int STEP_X, int STEP_Y>
  bool DoMove(int x, int y, int moveDelayCounter);
  // The piece of tile (movableX, movableY) was stopped by tile (checkX, checkY) after
  // moveCount steps: a hedgehog there fights it, unless it is a stone that never moved.
  void CheckHedgehog(int movableX, int movableY, int checkX, int checkY, int moveCount);
  DynamicItem* MoveTile(int fromX, int fromY, int toX, int toY);
  // The effects of one pair, then the emptying of its two tiles.
  void SetHeartAnim(int x1, int y1, int x2, int y2);
  void ClearTile(int x, int y);

  void ReadPieces();
  void Settled();
  float LeftEdge() const;
  float TopEdge() const;

  Listener* _listener;
  Tile _board[BOARD_Y_MAX][BOARD_X_MAX] = {};
  int _width = 0;
  int _height = 0;
  bool _moving = false;
  bool _someoneInMud = false;
  bool _fruitMeetsHedgehog = false;
  // Since the tiles were last settled: whether they still are, whether a fruit moved and
  // whether one stopped next to a fruit of its kind.
  // Speed-up: Match skips its pass over the pieces when no moved fruit stopped next to its
  // kind. Most of the solver's positions are such; the hard 8 x 6 board went from 0.66 M to
  // 0.87 M positions a second.
  bool _settled = false;
  bool _fruitMoved = false;
  bool _fruitMayPair = false;
  // Bit(column, row) of every movable piece, kept while the board itself moves and clears
  // them; reread once a tile was handed out through TileToChange().
  // Speed-up: a move and Match's pass visit only the pieces instead of all 64 tiles
  // (0.87 M to 0.90 M positions a second for the move, 1.06-1.13 M to 1.13-1.19 M for
  // Match).
  std::uint64_t _pieces = 0;
  bool _piecesKnown = false;
  bool _hasArrow = false;
  bool _hasAnteater = false;
  bool _hasMud = false;
  bool _hasHedgehog = false;
};

template <class Listener>
bool BasicBoard<Listener>::LoadLevel(const LevelRecord& level, int world) {
  const int columnOffset = level.ColumnOffset();
  const int rowOffset = level.RowOffset();
  const bool fits = world >= 0 && world < WORLDS && level.dimx >= 1 && level.dimx <= BOARD_X_MAX &&
                    level.dimy >= 1 && level.dimy <= BOARD_Y_MAX && columnOffset >= 0 &&
                    rowOffset >= 0 && columnOffset + level.dimx <= MAP_COLUMNS &&
                    rowOffset + level.dimy <= MAP_ROWS &&
                    level.board.size() >= static_cast<std::size_t>(2 * level.dimx * level.dimy);
  if (!fits) {
    return false;
  }

  _hasArrow = _hasAnteater = _hasMud = _hasHedgehog = false;
  _width = level.dimx;
  _height = level.dimy;
  const float x0 = LeftEdge();
  const float yTop = TopEdge();
  for (int r = 0; r < _height; ++r) {
    for (int c = 0; c < _width; ++c) {
      const int first = level.FirstNumber(c, r);
      const int second = level.SecondNumber(c, r);
      const int cell = BoardConstants::_tileMap[world][rowOffset + r][columnOffset + c];
      const int nibble = (first & MASK_DISPLAY_TILE) != 0 ? (cell & 15) : ((cell >> 4) & 15);
      const float cornerX = x0 + TILE_WIDTH * static_cast<float>(c);
      const float cornerY = yTop - TILE_HEIGHT * static_cast<float>(r);
      _listener->CreateFloorTile(BoardConstants::_tileOffset[world] + nibble, cornerX, cornerY);

      Tile& tile = _board[r][c];
      const int itemCode = first & MASK_ITEM;
      tile.item = itemCode != 0 ? _listener->CreateDynamicItem(itemCode - 1, cornerX + TILE_WIDTH * 0.5f,
                                                               cornerY - TILE_HEIGHT * 0.5f)
                                : nullptr;
      tile.top = second & 15;
      tile.bottom = (second >> 4) & 15;
      _hasArrow = _hasArrow || tile.IsArrow();
      _hasAnteater = _hasAnteater || tile.IsAnteater();
      _hasMud = _hasMud || tile.IsMud();
      _hasHedgehog = _hasHedgehog || tile.IsHedgehog();
    }
  }
  _moving = false;
  _someoneInMud = false;
  _fruitMeetsHedgehog = false;
  _settled = _fruitMoved = _fruitMayPair = false;
  ReadPieces();
  return true;
}

template <class Listener>
bool BasicBoard<Listener>::Move(eMove aDirection) {
  _someoneInMud = false;
  _fruitMeetsHedgehog = false;
  if (!_piecesKnown) {
    ReadPieces();
  }
  // Also a board that has loaded no level yet.
  if (_pieces == 0) {
    _moving = false;
    return false;
  }
  // Speed-up: local copies keep the sizes in registers, as the tile writes of a move could
  // otherwise alias them and force a reload after each.
  const int width = _width;
  const int height = _height;
  // A piece on the edge a move heads for has nowhere to go, so the move never starts it.
  const std::uint64_t firstColumn = 0x0101010101010101ull;
  const std::uint64_t firstRow = 0xFFull;
  bool moved = false;
  switch (aDirection) {
    case eMove::RIGHT:
      moved = MovePieces<1, 0>(Mirrored(_pieces & ~(firstColumn << (width - 1))));
      break;
    case eMove::UP:
      moved = MovePieces<0, -1>(Transposed(_pieces & ~firstRow));
      break;
    case eMove::LEFT:
      moved = MovePieces<-1, 0>(_pieces & ~firstColumn);
      break;
    case eMove::DOWN:
      moved = MovePieces<0, 1>(Mirrored(Transposed(_pieces & ~(firstRow << (BOARD_X_MAX * (height - 1))))));
      break;
    case eMove::NO_MOVE:
      break;
  }
  _moving = moved;
  return moved;
}

template <class Listener>
std::uint64_t BasicBoard<Listener>::Transposed(std::uint64_t bits) {
  static_assert(BOARD_X_MAX == 8 && BOARD_Y_MAX == 8, "a line of tiles is a byte of bits");
  std::uint64_t swap = 0x0F0F0F0F00000000ull & (bits ^ (bits << 28));
  bits ^= swap ^ (swap >> 28);
  swap = 0x3333000033330000ull & (bits ^ (bits << 14));
  bits ^= swap ^ (swap >> 14);
  swap = 0x5500550055005500ull & (bits ^ (bits << 7));
  bits ^= swap ^ (swap >> 7);
  return bits;
}

template <class Listener>
std::uint64_t BasicBoard<Listener>::Mirrored(std::uint64_t bits) {
  bits = ((bits >> 1) & 0x5555555555555555ull) | ((bits & 0x5555555555555555ull) << 1);
  bits = ((bits >> 2) & 0x3333333333333333ull) | ((bits & 0x3333333333333333ull) << 2);
  return ((bits >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((bits & 0x0F0F0F0F0F0F0F0Full) << 4);
}

template <class Listener>
template <int STEP_X, int STEP_Y>
inline bool BasicBoard<Listener>::MovePieces(std::uint64_t order) {
  constexpr bool alongColumns = STEP_X == 0;
  constexpr bool mirrored = STEP_X + STEP_Y > 0;
  constexpr int LINE = 8;
  // Pieces met one after another in a line start one delay apart when both step, as a line
  // of pieces sets off in a wave; a gap or a piece that stays starts the count again. The
  // first place of each line, the edge the move heads for, holds no piece, so a line's first
  // piece never follows the last of the line before.
  constexpr int NONE = -2 * LINE * LINE;
  bool moved = false;
  int last = NONE;
  int run = 0;
  for (; order != 0; order &= order - 1) {
    const int index = std::countr_zero(order);
    const int along = mirrored ? LINE - 1 - index % LINE : index % LINE;
    const int line = index / LINE;
    const int counter = index == last + 1 ? run : 0;
    const bool step = DoMove<STEP_X, STEP_Y>(alongColumns ? line : along, alongColumns ? along : line, counter);
    moved = moved || step;
    last = step ? index : NONE;
    run = counter + 1;
  }
  return moved;
}

template <class Listener>
template <int STEP_X, int STEP_Y>
inline bool BasicBoard<Listener>::DoMove(int x, int y, int moveDelayCounter) {
  Tile& origin = _board[y][x];
  if (!origin.IsMovable()) {
    return false;
  }
  const bool fruit = origin.IsFruit();
  const int width = _width;
  const int height = _height;
  int steps = 0;
  int tx = x;
  int ty = y;
  for (;;) {
    const int nx = tx + STEP_X;
    const int ny = ty + STEP_Y;
    // Only the edges the step heads for can be crossed.
    if ((STEP_X > 0 && nx >= width) || (STEP_X < 0 && nx < 0) || (STEP_Y > 0 && ny >= height) || (STEP_Y < 0 && ny < 0)) {
      break;
    }
    if (_board[ny][nx].IsBlocking(STEP_X, STEP_Y)) {
      CheckHedgehog(x, y, nx, ny, steps);
      break;
    }
    ++steps;
    tx = nx;
    ty = ny;
    // A fruit that entered mud sinks there; the mud it started on holds it not.
    if (fruit && _board[ty][tx].IsMud()) {
      _someoneInMud = true;
      _listener->SetMud(origin.item, true);
      break;
    }
  }
  if (steps == 0) {
    return false;
  }
  const int kind = origin.top;
  _board[ty][tx].top = kind;
  origin.top = Tile::NOTHING;
  _pieces ^= Bit(x, y) | Bit(tx, ty);
  // Speed-up: computed without branches, as where pieces stop is hard to foresee and a
  // mispredicted branch costs more than the four reads (see Bit for the figures). A
  // neighbour beyond the edge reads the tile itself and counts not.
  const bool kin = ((tx + 1 < width) & (_board[ty][std::min(tx + 1, width - 1)].top == kind)) |
                   ((tx > 0) & (_board[ty][std::max(tx - 1, 0)].top == kind)) |
                   ((ty > 0) & (_board[std::max(ty - 1, 0)][tx].top == kind)) |
                   ((ty + 1 < height) & (_board[std::min(ty + 1, height - 1)][tx].top == kind));
  _fruitMoved = _fruitMoved | fruit;
  _fruitMayPair = _fruitMayPair | (fruit & kin);
  DynamicItem* piece = MoveTile(x, y, tx, ty);
  _listener->SetDestination(piece, GetTileCenterX(tx), GetTileCenterY(ty));
  _listener->SetMoving(piece, true, static_cast<float>(moveDelayCounter) * MOVE_DELAY);
  return true;
}

template <class Listener>
void BasicBoard<Listener>::CheckHedgehog(int movableX, int movableY, int checkX, int checkY, int moveCount) {
  const Tile& check = _board[checkY][checkX];
  if (!check.IsHedgehog()) {
    return;
  }
  const Tile& movable = _board[movableY][movableX];
  if (moveCount != 0 || !movable.IsStone()) {
    _fruitMeetsHedgehog = _fruitMeetsHedgehog || movable.IsFruit();
    _listener->SetHedgehog(movable.item, true, check.item);
  }
}

template <class Listener>
DynamicItem* BasicBoard<Listener>::MoveTile(int fromX, int fromY, int toX, int toY) {
  DynamicItem* piece = _board[fromY][fromX].item;
  _board[fromY][fromX].item = nullptr;
  _board[toY][toX].item = piece;
  return piece;
}

template <class Listener>
bool BasicBoard<Listener>::PostCheck() {
  const int width = _width;
  const int height = _height;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const Tile& anteater = _board[r][c];
      if (!anteater.IsAnteater()) {
        continue;
      }
      const int direction = anteater.top - Tile::ANTEATER_RIGHT;
      int x = c + BoardConstants::ANTEATER_STEP_X[direction];
      int y = r + BoardConstants::ANTEATER_STEP_Y[direction];
      while (x >= 0 && y >= 0 && x < width && y < height && _board[y][x].top == Tile::NOTHING) {
        x += BoardConstants::ANTEATER_STEP_X[direction];
        y += BoardConstants::ANTEATER_STEP_Y[direction];
      }
      if (x >= 0 && y >= 0 && x < width && y < height && _board[y][x].IsFruit()) {
        _listener->SetAnteater(_board[y][x].item, true, anteater.item);
        return true;
      }
    }
  }
  return false;
}

template <class Listener>
bool BasicBoard<Listener>::Match() {
  if (_someoneInMud) {
    return false;
  }
  // Settled tiles hold no pair, and a fruit that moved since is still there: unless one
  // stopped next to its kind there is nothing to pair and the level is not won.
  if (_settled && _fruitMoved && !_fruitMayPair) {
    return false;
  }
  if (!_piecesKnown) {
    ReadPieces();
  }
  const int width = _width;
  const int height = _height;
  bool allGone = true;
  int pairs = 0;
  // Only pieces can be fruits; their bits run in reading order. One cleared as an earlier
  // fruit's partner is no fruit any more when its turn comes.
  // Speed-up: visiting the pieces' bits rather than every tile (see _pieces).
  for (std::uint64_t pieces = _pieces; pieces != 0; pieces &= pieces - 1) {
    const int index = std::countr_zero(pieces);
    const int c = index % BOARD_X_MAX;
    const int r = index / BOARD_X_MAX;
    Tile& tile = _board[r][c];
    if (!tile.IsFruit()) {
      continue;
    }
    // Neighbours in the order right, left, up, down; the first equal one pairs.
    const int kind = tile.top;
    int nx = -1;
    int ny = -1;
    if (c + 1 < width && _board[r][c + 1].top == kind) {
      nx = c + 1, ny = r;
    } else if (c > 0 && _board[r][c - 1].top == kind) {
      nx = c - 1, ny = r;
    } else if (r > 0 && _board[r - 1][c].top == kind) {
      nx = c, ny = r - 1;
    } else if (r + 1 < height && _board[r + 1][c].top == kind) {
      nx = c, ny = r + 1;
    }
    if (nx >= 0) {
      SetHeartAnim(c, r, nx, ny);
      ClearTile(c, r);
      ClearTile(nx, ny);
      ++pairs;
      continue;
    }
    allGone = false;
  }
  if (pairs == 2) {
    _listener->SetAchievement(IBoardListener::ACHIEVEMENT_MATCHES);
  }
  // A fruit left unpaired had no equal neighbour, and the pairs' clearing made none.
  Settled();
  return allGone;
}

template <class Listener>
void BasicBoard<Listener>::SetHeartAnim(int x1, int y1, int x2, int y2) {
  _listener->PlayMatchAnim((GetTileCenterX(x1) + GetTileCenterX(x2)) / 2.0f,
                           (GetTileCenterY(y1) + GetTileCenterY(y2)) / 2.0f);
  _listener->SetMatching();
  _listener->SetFadeOut(_board[y1][x1].item);
  _listener->SetFadeOut(_board[y2][x2].item);
  _listener->PlayPairSound();
}

template <class Listener>
void BasicBoard<Listener>::ClearTile(int x, int y) {
  _board[y][x].item = nullptr;
  _board[y][x].top = Tile::NOTHING;
  _settled = false;
  _pieces &= ~Bit(x, y);
}

template <class Listener>
void BasicBoard<Listener>::MarkSettled() {
  ReadPieces();
  Settled();
}

template <class Listener>
void BasicBoard<Listener>::Settled() {
  _settled = true;
  _fruitMoved = _fruitMayPair = false;
}

template <class Listener>
void BasicBoard<Listener>::ReadPieces() {
  _pieces = 0;
  for (int r = 0; r < _height; ++r) {
    for (int c = 0; c < _width; ++c) {
      _pieces |= static_cast<std::uint64_t>(_board[r][c].IsMovable()) << (r * BOARD_X_MAX + c);
    }
  }
  _piecesKnown = true;
}

template <class Listener>
float BasicBoard<Listener>::LeftEdge() const {
  return BOARD_CENTER_X - static_cast<float>(_width) * TILE_WIDTH * 0.5f;
}

template <class Listener>
float BasicBoard<Listener>::TopEdge() const {
  return BOARD_CENTER_Y + static_cast<float>(_height) * TILE_HEIGHT * 0.5f + LAYOUT_CENTER_Y;
}

template <class Listener>
float BasicBoard<Listener>::GetTileCenterX(int column) const {
  return TILE_WIDTH * static_cast<float>(column) + LeftEdge() + TILE_WIDTH * 0.5f;
}

template <class Listener>
float BasicBoard<Listener>::GetTileCenterY(int row) const {
  return TopEdge() - TILE_HEIGHT * static_cast<float>(row) - TILE_HEIGHT * 0.5f;
}
