// Small boards drawn as text for the tests: one string per row, one two-letter cell per
// tile separated by spaces. The first letter is what stands there, the second its floor.
//   piece: . empty  # wall  o stone  a b c d fruits (codes 3..6)  H hedgehog
//          R U L D anteater looking right, up, left, down
//   floor: . plain  ~ mud  > ^ < v arrow right, up, left, down
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/LevelRecord.h"

namespace BoardPicture {

inline int TopCode(char piece) {
  switch (piece) {
    case '.': return Tile::NOTHING;
    case '#': return Tile::WALL;
    case 'o': return Tile::STONE;
    case 'a': case 'b': case 'c': case 'd': return Tile::FRUIT_FIRST + (piece - 'a');
    case 'H': return Tile::HEDGEHOG;
    case 'R': return Tile::ANTEATER_RIGHT;
    case 'U': return Tile::ANTEATER_UP;
    case 'L': return Tile::ANTEATER_LEFT;
    case 'D': return Tile::ANTEATER_DOWN;
    default: throw std::invalid_argument(std::string("unknown piece ") + piece);
  }
}

inline int BottomCode(char floor) {
  switch (floor) {
    case '.': return 0;
    case '~': return Tile::MUD;
    case '>': return Tile::ARROW_RIGHT;
    case '^': return Tile::ARROW_UP;
    case '<': return Tile::ARROW_LEFT;
    case 'v': return Tile::ARROW_DOWN;
    default: throw std::invalid_argument(std::string("unknown floor ") + floor);
  }
}

// The item type the level data keeps with a top code.
inline int ItemType(int top) {
  if (top == Tile::STONE) return 13;
  if (top >= Tile::FRUIT_FIRST && top <= Tile::FRUIT_LAST) return top - Tile::FRUIT_FIRST;
  if (top == Tile::HEDGEHOG) return 8;
  if (top >= Tile::ANTEATER_RIGHT && top <= Tile::ANTEATER_DOWN) return top + 1;
  return -1;
}

inline LevelRecord Level(const std::vector<std::string>& rows) {
  LevelRecord level;
  level.dimy = static_cast<int>(rows.size());
  level.dimx = static_cast<int>((rows.at(0).size() + 1) / 3);
  for (const std::string& row : rows) {
    if (static_cast<int>((row.size() + 1) / 3) != level.dimx) {
      throw std::invalid_argument("rows of different widths: " + row);
    }
    for (int c = 0; c < level.dimx; ++c) {
      const int top = TopCode(row[static_cast<std::size_t>(3 * c)]);
      const int bottom = BottomCode(row[static_cast<std::size_t>(3 * c + 1)]);
      level.board.push_back(ItemType(top) + 1);
      level.board.push_back(bottom << 4 | top);
    }
  }
  return level;
}

inline char PieceLetter(int top) {
  static const char letters[] = ".#oabcdHRULD";
  return top >= 0 && top < 12 ? letters[top] : '?';
}

inline char FloorLetter(int bottom) {
  static const char letters[] = ".~>^<v";
  return bottom >= 0 && bottom < 6 ? letters[bottom] : '?';
}

inline std::vector<std::string> Draw(const Board& board) {
  std::vector<std::string> rows;
  for (int r = 0; r < board.Height(); ++r) {
    std::string row;
    for (int c = 0; c < board.Width(); ++c) {
      if (c > 0) row += ' ';
      row += PieceLetter(board.At(c, r).top);
      row += FloorLetter(board.At(c, r).bottom);
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace BoardPicture
