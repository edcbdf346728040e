/*
 * Turns board codes and move numbers into single letters by table lookup, giving "?" for codes
 * outside the table, and lays the tiles out under numbered columns.
 */
#include "tools/levels/BoardDrawing.h"

namespace BoardDrawing {

char PieceLetter(int top) {
  // The position in the string is the piece code, so the order must follow the codes: 1 is a wall,
  // 2 a stone and 3 the first fruit.
  static constexpr char LETTERS[] = ".#oabcdHRULD";
  return top >= 0 && top < 12 ? LETTERS[top] : '?';
}

char FloorLetter(int bottom) {
  static constexpr char LETTERS[] = ".~>^<v";
  return bottom >= 0 && bottom < 6 ? LETTERS[bottom] : '?';
}

std::string Draw(const Board& board, const std::string& indent) {
  std::string text = indent + "  ";
  for (int c = 0; c < board.Width(); ++c) {
    text += ' ';
    // One digit is enough, as boards are at most 8 wide.
    text += static_cast<char>('0' + c);
    if (c + 1 < board.Width()) text += ' ';
  }
  text += '\n';
  for (int r = 0; r < board.Height(); ++r) {
    text += indent;
    text += static_cast<char>('0' + r);
    text += ' ';
    for (int c = 0; c < board.Width(); ++c) {
      text += ' ';
      text += PieceLetter(board.At(c, r).top);
      text += FloorLetter(board.At(c, r).bottom);
    }
    text += '\n';
  }
  return text;
}

std::string Legend() {
  return "pieces: a b c d fruits (equal letters pair)  o stone  # wall  H hedgehog\n"
         "        R U L D anteater looking right, up, left, down  . nothing\n"
         "floors: . plain  ~ mud  > ^ < v one-way arrow (cannot be entered moving against it)\n";
}

std::string MoveLetters(const std::vector<int>& moves) {
  std::string letters;
  for (const int move : moves) {
    letters += move >= 0 && move < 4 ? "RULD"[move] : '?';
  }
  return letters;
}

}  // namespace BoardDrawing
