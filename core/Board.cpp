#include "core/Board.h"

const int Board::_tileOffset[WORLDS] = {1, 3, 1};

const int Board::_tileMap[WORLDS][MAP_ROWS][MAP_COLUMNS] = {
    {{0x50, 0x41, 0x52, 0x41, 0x50, 0x41, 0x52, 0x41},
     {0x41, 0x50, 0x41, 0x50, 0x41, 0x50, 0x41, 0x50},
     {0x52, 0x41, 0x50, 0x41, 0x52, 0x41, 0x50, 0x41},
     {0x41, 0x50, 0x41, 0x50, 0x41, 0x50, 0x41, 0x50},
     {0x50, 0x41, 0x52, 0x41, 0x50, 0x41, 0x52, 0x41},
     {0x41, 0x50, 0x41, 0x50, 0x41, 0x50, 0x41, 0x50}},
    {{0x20, 0x31, 0x20, 0x31, 0x20, 0x31, 0x20, 0x31},
     {0x31, 0x20, 0x31, 0x20, 0x31, 0x20, 0x31, 0x20},
     {0x20, 0x31, 0x20, 0x31, 0x20, 0x31, 0x20, 0x31},
     {0x31, 0x20, 0x31, 0x20, 0x31, 0x20, 0x31, 0x20},
     {0x20, 0x31, 0x20, 0x31, 0x20, 0x31, 0x20, 0x31},
     {0x31, 0x20, 0x31, 0x20, 0x31, 0x20, 0x31, 0x20}},
    {{0x50, 0x41, 0x52, 0x41, 0x50, 0x41, 0x52, 0x41},
     {0x41, 0x50, 0x41, 0x50, 0x41, 0x50, 0x41, 0x50},
     {0x52, 0x41, 0x50, 0x41, 0x52, 0x41, 0x50, 0x41},
     {0x41, 0x50, 0x41, 0x50, 0x41, 0x50, 0x41, 0x50},
     {0x50, 0x41, 0x52, 0x41, 0x50, 0x41, 0x52, 0x41},
     {0x41, 0x50, 0x41, 0x50, 0x41, 0x50, 0x41, 0x50}},
};

namespace {

// Anteater sight by top code minus ANTEATER_RIGHT: right, up, left, down.
constexpr int ANTEATER_STEP_X[4] = {1, 0, -1, 0};
constexpr int ANTEATER_STEP_Y[4] = {0, -1, 0, 1};

}  // namespace

bool Board::LoadLevel(const LevelRecord& level, int world) {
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
      const int cell = _tileMap[world][rowOffset + r][columnOffset + c];
      const int nibble = (first & MASK_DISPLAY_TILE) != 0 ? (cell & 15) : ((cell >> 4) & 15);
      const float cornerX = x0 + TILE_WIDTH * static_cast<float>(c);
      const float cornerY = yTop - TILE_HEIGHT * static_cast<float>(r);
      _listener->CreateFloorTile(_tileOffset[world] + nibble, cornerX, cornerY);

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
  return true;
}

bool Board::Move(eMove aDirection) {
  _someoneInMud = false;
  _fruitMeetsHedgehog = false;
  bool moved = false;
  switch (aDirection) {
    case eMove::RIGHT:
      for (int r = 0; r < _height; ++r) {
        int counter = 0;
        for (int c = _width - 2; c >= 0; --c) {
          const bool step = DoMove(c, r, 1, 0, counter);
          counter = step ? counter + 1 : 0;
          moved = moved || step;
        }
      }
      break;
    case eMove::UP:
      for (int c = 0; c < _width; ++c) {
        int counter = 0;
        for (int r = 1; r < _height; ++r) {
          const bool step = DoMove(c, r, 0, -1, counter);
          counter = step ? counter + 1 : 0;
          moved = moved || step;
        }
      }
      break;
    case eMove::LEFT:
      for (int r = 0; r < _height; ++r) {
        int counter = 0;
        for (int c = 1; c < _width; ++c) {
          const bool step = DoMove(c, r, -1, 0, counter);
          counter = step ? counter + 1 : 0;
          moved = moved || step;
        }
      }
      break;
    case eMove::DOWN:
      for (int c = 0; c < _width; ++c) {
        int counter = 0;
        for (int r = _height - 2; r >= 0; --r) {
          const bool step = DoMove(c, r, 0, 1, counter);
          counter = step ? counter + 1 : 0;
          moved = moved || step;
        }
      }
      break;
    case eMove::NO_MOVE:
      break;
  }
  _moving = moved;
  return moved;
}

bool Board::DoMove(int x, int y, int stepX, int stepY, int moveDelayCounter) {
  Tile& origin = _board[y][x];
  if (!origin.IsMovable()) {
    return false;
  }
  const bool fruit = origin.IsFruit();
  int steps = 0;
  int tx = x;
  int ty = y;
  for (;;) {
    const bool inMud = steps >= 1 && fruit && _board[ty][tx].IsMud();
    if (inMud) {
      _someoneInMud = true;
      _listener->SetMud(origin.item, true);
      break;
    }
    const int nx = tx + stepX;
    const int ny = ty + stepY;
    if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) {
      break;
    }
    if (_board[ny][nx].IsBlocking(stepX, stepY)) {
      CheckHedgehog(x, y, nx, ny, steps);
      break;
    }
    ++steps;
    tx = nx;
    ty = ny;
  }
  if (steps == 0) {
    return false;
  }
  _board[ty][tx].top = origin.top;
  origin.top = Tile::NOTHING;
  DynamicItem* piece = MoveTile(x, y, tx, ty);
  _listener->SetDestination(piece, GetTileCenterX(tx), GetTileCenterY(ty));
  _listener->SetMoving(piece, true, static_cast<float>(moveDelayCounter) * MOVE_DELAY);
  return true;
}

void Board::CheckHedgehog(int movableX, int movableY, int checkX, int checkY, int moveCount) {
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

DynamicItem* Board::MoveTile(int fromX, int fromY, int toX, int toY) {
  DynamicItem* piece = _board[fromY][fromX].item;
  _board[fromY][fromX].item = nullptr;
  _board[toY][toX].item = piece;
  return piece;
}

bool Board::PostCheck() {
  for (int r = 0; r < _height; ++r) {
    for (int c = 0; c < _width; ++c) {
      const Tile& anteater = _board[r][c];
      if (!anteater.IsAnteater()) {
        continue;
      }
      const int direction = anteater.top - Tile::ANTEATER_RIGHT;
      int x = c + ANTEATER_STEP_X[direction];
      int y = r + ANTEATER_STEP_Y[direction];
      while (x >= 0 && y >= 0 && x < _width && y < _height && _board[y][x].top == Tile::NOTHING) {
        x += ANTEATER_STEP_X[direction];
        y += ANTEATER_STEP_Y[direction];
      }
      if (x >= 0 && y >= 0 && x < _width && y < _height && _board[y][x].IsFruit()) {
        _listener->SetAnteater(_board[y][x].item, true, anteater.item);
        return true;
      }
    }
  }
  return false;
}

bool Board::Match() {
  if (_someoneInMud) {
    return false;
  }
  bool allGone = true;
  int pairs = 0;
  for (int r = 0; r < _height; ++r) {
    for (int c = 0; c < _width; ++c) {
      Tile& tile = _board[r][c];
      if (!tile.IsFruit()) {
        continue;
      }
      const int neighbours[4][2] = {{c + 1, r}, {c - 1, r}, {c, r - 1}, {c, r + 1}};
      for (const auto& [nx, ny] : neighbours) {
        if (nx < 0 || ny < 0 || nx >= _width || ny >= _height || _board[ny][nx].top != tile.top) {
          continue;
        }
        SetHeartAnim(c, r, nx, ny);
        ClearTile(c, r);
        ClearTile(nx, ny);
        ++pairs;
        break;
      }
      if (tile.IsFruit()) {
        allGone = false;
      }
    }
  }
  if (pairs == 2) {
    _listener->SetAchievement(IBoardListener::ACHIEVEMENT_MATCHES);
  }
  return allGone;
}

void Board::SetHeartAnim(int x1, int y1, int x2, int y2) {
  _listener->PlayMatchAnim((GetTileCenterX(x1) + GetTileCenterX(x2)) / 2.0f,
                           (GetTileCenterY(y1) + GetTileCenterY(y2)) / 2.0f);
  _listener->SetMatching();
  _listener->SetFadeOut(_board[y1][x1].item);
  _listener->SetFadeOut(_board[y2][x2].item);
  _listener->PlayPairSound();
}

void Board::ClearTile(int x, int y) {
  _board[y][x].item = nullptr;
  _board[y][x].top = Tile::NOTHING;
}

float Board::LeftEdge() const {
  return BOARD_CENTER_X - static_cast<float>(_width) * TILE_WIDTH * 0.5f;
}

float Board::TopEdge() const {
  return BOARD_CENTER_Y + static_cast<float>(_height) * TILE_HEIGHT * 0.5f + 0.32f;
}

float Board::GetTileCenterX(int column) const {
  return TILE_WIDTH * static_cast<float>(column) + LeftEdge() + TILE_WIDTH * 0.5f;
}

float Board::GetTileCenterY(int row) const {
  return TopEdge() - TILE_HEIGHT * static_cast<float>(row) - TILE_HEIGHT * 0.5f;
}
