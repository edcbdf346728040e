// A move direction and its step on the board. Rows grow downwards, so "up" is a step of
// minus one row.
#pragma once

enum class eMove { RIGHT = 0, UP = 1, LEFT = 2, DOWN = 3, NO_MOVE = 4 };

constexpr int MOVE_DIRECTIONS = 4;

constexpr int MoveStepX(eMove move) {
  switch (move) {
    case eMove::RIGHT: return 1;
    case eMove::LEFT: return -1;
    default: return 0;
  }
}

constexpr int MoveStepY(eMove move) {
  switch (move) {
    case eMove::UP: return -1;
    case eMove::DOWN: return 1;
    default: return 0;
  }
}
