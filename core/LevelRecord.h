// One level as the level document describes it, already checked (see LevelDocument):
// dimensions in range, a board array long enough, the board inside the floor map and the
// decoration lists made of whole triples.
#pragma once

#include <vector>

struct LevelRecord {
  int dimx = 0;
  int dimy = 0;
  int firsttile = 0x11;
  // Two numbers per tile, row-major from the top-left tile.
  std::vector<int> board;
  int moves = 0;
  std::vector<int> solution;
  std::vector<int> bottomitems;
  std::vector<int> freeitems;

  int ColumnOffset() const { return (firsttile & 15) - 1; }
  int RowOffset() const { return ((firsttile >> 4) & 15) - 1; }
  int FirstNumber(int column, int row) const { return board[2 * (row * dimx + column)]; }
  int SecondNumber(int column, int row) const { return board[2 * (row * dimx + column) + 1]; }
};
