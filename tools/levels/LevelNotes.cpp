/*
 * Finds tiles whose piece contradicts their top code and words the refusal for the commands.
 * PieceMismatches collects the faults, LevelRefusal joins them behind the level's index, and
 * ReportRefusal prints that as the error line.
 */
#include "tools/levels/LevelNotes.h"

#include "core/Board.h"
#include "core/PieceAgreement.h"


std::vector<std::string> PieceMismatches(const LevelRecord& level) {
  std::vector<std::string> notes;
  for (int r = 0; r < level.dimy; ++r) {
    for (int c = 0; c < level.dimx; ++c) {
      // Item codes are one higher than piece numbers, with 0 for no piece. A top code of 3 with
      // item code 0 is therefore compared with piece -1 and noted.
      const int itemCode = level.FirstNumber(c, r) & Board::MASK_ITEM;
      const int top = level.SecondNumber(c, r) & 15;
      if (!PieceAgreement::Agrees(top, itemCode - 1)) {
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
