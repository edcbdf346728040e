/*
 * Runs two commands that draw a level as text: one prints the starting board, the other plays
 * given moves and draws the board after each. Both check their argument count, load the document
 * and record through one helper, and return 1 if the level is refused. A new Board with a silent
 * listener then holds the position while the text goes to the caller's stream. Bad input leaves as
 * a ToolInputError.
 */
#include <cstdio>

#include "core/Board.h"
#include "core/LevelStats.h"
#include "core/SilentBoardListener.h"
#include "tools/levels/BoardDrawing.h"
#include "tools/levels/Commands.h"
#include "tools/levels/LevelNotes.h"
#include "core/solver/MoveOutcome.h"
#include "tools/levels/ToolInput.h"

namespace {

// WorldTemplates has its own constant of 21. Change both together, or headings and template checks
// would disagree on a level's world.
constexpr int LEVELS_PER_WORLD = 21;

struct LoadedLevel {
  LevelDocument document;
  int index = 0;
  const LevelRecord* record = nullptr;
};

LoadedLevel Load(const std::vector<std::string>& args, const char* command) {
  if (args.size() < 2) {
    throw ToolInputError(std::string(command) + " needs a level file and a level index");
  }
  LoadedLevel loaded{ToolInput::ReadDocument(args[0])};
  loaded.index = ToolInput::ParseLevelIndex(loaded.document, args[1]);
  // ParseLevelIndex accepts only an index whose record is valid, so the callers dereference this
  // pointer without a null check.
  loaded.record = loaded.document.Level(loaded.index);
  return loaded;
}

// Worlds count from 0 but the levels in them from 1: index 25 gives world 25 / 21 = 1 and level 25
// % 21 + 1 = 5.
std::string Heading(const LoadedLevel& loaded) {
  const LevelRecord& level = *loaded.record;
  char firsttile[16];
  std::snprintf(firsttile, sizeof(firsttile), "0x%02x", static_cast<unsigned>(level.firsttile));
  return "level " + std::to_string(loaded.index) + " (world " + std::to_string(loaded.index / LEVELS_PER_WORLD) +
         ", level " + std::to_string(loaded.index % LEVELS_PER_WORLD + 1) + "): " + std::to_string(level.dimx) +
         " x " + std::to_string(level.dimy) + ", firsttile " + firsttile + ", moves " + std::to_string(level.moves) +
         ", solution " + (level.solution.empty() ? "-" : BoardDrawing::MoveLetters(level.solution)) + "\n";
}

const char* MoveName(eMove move) {
  switch (move) {
    case eMove::RIGHT: return "R (right)";
    case eMove::UP: return "U (up)";
    case eMove::LEFT: return "L (left)";
    case eMove::DOWN: return "D (down)";
    case eMove::NO_MOVE: break;
  }
  return "no move";
}

}  // namespace

namespace Commands {

int Show(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) {
    throw ToolInputError("show needs a level file and one level index");
  }
  const LoadedLevel loaded = Load(args, "show");
  if (ReportRefusal(loaded.index, *loaded.record, err)) {
    return 1;
  }
  Board board(SilentBoardListener::Shared());
  board.LoadLevel(*loaded.record, 0);
  out << Heading(loaded) << BoardDrawing::Draw(board);
  // Each word brings its own leading space, so they join without a separator, as in "has: mud
  // arrows".
  std::string has;
  if (board.HasMud()) has += " mud";
  if (board.HasArrow()) has += " arrows";
  if (board.HasHedgehog()) has += " hedgehogs";
  if (board.HasAnteater()) has += " anteaters";
  out << "has:" << (has.empty() ? " nothing special" : has) << "\n";
  out << BoardDrawing::Legend();
  return 0;
}

int Play(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() < 3) {
    throw ToolInputError("play needs a level file, a level index and moves");
  }
  const LoadedLevel loaded = Load(args, "play");
  if (ReportRefusal(loaded.index, *loaded.record, err)) {
    return 1;
  }
  const std::vector<eMove> moves = ToolInput::ParseMoves({args.begin() + 2, args.end()});
  Board board(SilentBoardListener::Shared());
  board.LoadLevel(*loaded.record, 0);
  out << Heading(loaded) << "start\n" << BoardDrawing::Draw(board);

  LevelStats stats;
  // The minimum is the figure stored in the record; nothing is solved here.
  stats.SetMinMoves(loaded.record->moves);
  std::size_t played = 0;
  MoveOutcome outcome = MoveOutcome::CONTINUES;
  for (; played < moves.size(); ++played) {
    outcome = PlayMove(board, moves[played]);
    // A move that sets nothing in motion is not counted, so the totals below can be lower than the
    // number on the last "move" line.
    if (board.Moving()) {
      stats.IncrementMoves();
    }
    out << "move " << played + 1 << ": " << MoveName(moves[played]) << "\n"
        << BoardDrawing::Draw(board) << Describe(outcome) << "\n";
    if (outcome == MoveOutcome::WON || IsLoss(outcome)) {
      // The break skips the loop's own increment, so the deciding move is added here: a win on
      // move 3 of 5 leaves played at 3 and 2 moves reported as not played.
      ++played;
      break;
    }
  }
  if (outcome == MoveOutcome::WON) {
    out << "won in " << stats.Moves() << " moves (minimum " << stats.MinMoves() << ", "
        << stats.CalculateStars() << " stars)\n";
  } else if (IsLoss(outcome)) {
    out << Describe(outcome) << " on move " << stats.Moves() << "\n";
  } else {
    out << "not won yet after " << stats.Moves() << " moves\n";
  }
  if (played < moves.size()) {
    out << "the remaining " << moves.size() - played << " moves were not played\n";
  }
  return 0;
}

}  // namespace Commands
