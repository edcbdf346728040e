#include "tools/levels/LevelNotes.h"

#include "core/Board.h"

namespace {

// Whether an item code (0 = no piece, else item type + 1) may stand on a top code.
bool Agrees(int top, int itemCode) {
  const int type = itemCode - 1;
  if (top == Tile::NOTHING || top == Tile::WALL) return itemCode == 0;
  if (top == Tile::STONE) return type >= 13;
  if (top >= Tile::FRUIT_FIRST && top <= Tile::FRUIT_LAST) return type >= 0 && type <= 7;
  if (top == Tile::HEDGEHOG) return type == 8;
  if (top >= Tile::ANTEATER_RIGHT && top <= Tile::ANTEATER_DOWN) return type == top + 1;
  return false;
}

}  // namespace

std::vector<std::string> PieceMismatches(const LevelRecord& level) {
  std::vector<std::string> notes;
  for (int r = 0; r < level.dimy; ++r) {
    for (int c = 0; c < level.dimx; ++c) {
      const int itemCode = level.FirstNumber(c, r) & Board::MASK_ITEM;
      const int top = level.SecondNumber(c, r) & 15;
      if (!Agrees(top, itemCode)) {
        notes.push_back("tile (" + std::to_string(c) + "," + std::to_string(r) + ") has top code " +
                        std::to_string(top) + " but item code " + std::to_string(itemCode));
      }
    }
  }
  return notes;
}

std::string LevelRefusal(int index, const LevelRecord& level) {
  const std::vector<std::string> mismatches = PieceMismatches(level);
  if (mismatches.empty()) {
    return {};
  }
  std::string refusal = "level " + std::to_string(index) + ": ";
  for (std::size_t i = 0; i < mismatches.size(); ++i) {
    refusal += (i == 0 ? "" : "; ") + mismatches[i];
  }
  return refusal;
}

bool ReportRefusal(int index, const LevelRecord& level, std::ostream& err) {
  const std::string refusal = LevelRefusal(index, level);
  if (refusal.empty()) {
    return false;
  }
  err << "pairadise-levels: " << refusal << "\n";
  return true;
}
