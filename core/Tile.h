// One cell of the board: what stands on it (top code), its floor (bottom code) and the
// piece that shows it. The rules read and write only the codes.
#pragma once

class DynamicItem;

struct Tile {
  // Top codes.
  static constexpr int NOTHING = 0;
  static constexpr int WALL = 1;
  static constexpr int STONE = 2;
  static constexpr int FRUIT = 3;
  static constexpr int FRUIT_FIRST = 3;
  static constexpr int FRUIT_LAST = 6;
  static constexpr int HEDGEHOG = 7;
  static constexpr int ANTEATER_RIGHT = 8;
  static constexpr int ANTEATER_UP = 9;
  static constexpr int ANTEATER_LEFT = 10;
  static constexpr int ANTEATER_DOWN = 11;

  // Bottom codes; 0 is a plain floor.
  static constexpr int MUD = 1;
  static constexpr int ARROW_RIGHT = 2;
  static constexpr int ARROW_UP = 3;
  static constexpr int ARROW_LEFT = 4;
  static constexpr int ARROW_DOWN = 5;

  int top = NOTHING;
  int bottom = 0;
  DynamicItem* item = nullptr;

  constexpr bool IsWall() const { return top == WALL; }
  constexpr bool IsStone() const { return top == STONE; }
  constexpr bool IsHedgehog() const { return top == HEDGEHOG; }
  constexpr bool IsMud() const { return bottom == MUD; }
  constexpr bool IsMovable() const { return top >= STONE && top <= FRUIT_LAST; }
  constexpr bool IsFruit() const { return top >= FRUIT_FIRST && top <= FRUIT_LAST; }
  constexpr bool IsAnteater() const { return top >= ANTEATER_RIGHT && top <= ANTEATER_DOWN; }
  constexpr bool IsArrow() const { return bottom >= ARROW_RIGHT && bottom <= ARROW_DOWN; }

  // Whether a piece stepping by (dirX, dirY) may not enter: an arrow refuses the one
  // direction it points against, anything standing here refuses all.
  constexpr bool IsBlocking(int dirX, int dirY) const {
    return bottom == RefusingArrow(dirX, dirY) || top != NOTHING;
  }

 private:
  static constexpr int RefusingArrow(int dirX, int dirY) {
    if (dirY == 0) {
      if (dirX == 1) return ARROW_LEFT;
      if (dirX == -1) return ARROW_RIGHT;
    } else if (dirX == 0) {
      if (dirY == 1) return ARROW_UP;
      if (dirY == -1) return ARROW_DOWN;
    }
    return -1;
  }
};
