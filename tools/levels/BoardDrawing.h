// Boards as text for the level tool: two letters a tile, what stands there and its floor.
#pragma once

#include <string>
#include <vector>

#include "core/Board.h"

namespace BoardDrawing {

char PieceLetter(int top);
char FloorLetter(int bottom);
// Rows of the board with column numbers above and row numbers on the left.
std::string Draw(const Board& board, const std::string& indent = "  ");
// Two lines explaining the letters.
std::string Legend();
// "R", "U", "L", "D" for eMove numbers 0..3, "?" otherwise.
std::string MoveLetters(const std::vector<int>& moves);

}  // namespace BoardDrawing
