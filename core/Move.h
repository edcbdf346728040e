// A move direction. On the board it is a step in columns and rows, and rows grow downwards:
// right (1, 0), up (0, -1), left (-1, 0), down (0, 1).
#pragma once

enum class eMove { RIGHT = 0, UP = 1, LEFT = 2, DOWN = 3, NO_MOVE = 4 };

constexpr int MOVE_DIRECTIONS = 4;
