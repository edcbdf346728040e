// The next move of a fewest-moves win from the position a board stands in, found by the
// level tool's solver on the board's tile codes as they are now, so the hint is right after
// any detour the player took.
#pragma once

#include <cstddef>

#include "core/BasicBoard.h"
#include "core/LevelRecord.h"
#include "core/Move.h"
#include "core/solver/Solver.h"

struct Hint {
  enum class Outcome {
    MOVE,     // move starts a win of movesLeft moves, none shorter
    NO_WIN,   // every way on loses or ends where nothing can win
    UNKNOWN,  // the search gave up before it could tell
  };
  Outcome outcome = Outcome::UNKNOWN;
  eMove move = eMove::NO_MOVE;
  int movesLeft = 0;
};

class HintSolver {
 public:
  // Far more positions than any shipped level can reach from its start (the largest reaches
  // a few thousand), yet few enough that a board of our own making gets its answer (or is
  // given up on) within a few frames; the game searches off the frame (screen/UndoAndHint.h).
  static constexpr std::size_t MAX_STATES = 200'000;

  template <class Listener>
  Hint Next(const BasicBoard<Listener>& board) {
    return Next(PositionRecord(board));
  }
  Hint Next(const LevelRecord& position);

  // The same search in slices (see Solver::Begin): Continue expands at most that many
  // positions and is true once TakeHint has the answer.
  void Begin(const LevelRecord& position) { _solver.Begin(position); }
  bool Continue(std::size_t positions) { return _solver.Continue(positions); }
  Hint TakeHint();

  // A level whose start is the board's position: its size, its floors and what stands on
  // each tile now. Pieces carry no look, as the solver shows nothing.
  template <class Listener>
  static LevelRecord PositionRecord(const BasicBoard<Listener>& board);

 private:
  Solver _solver{MAX_STATES};
};

template <class Listener>
LevelRecord HintSolver::PositionRecord(const BasicBoard<Listener>& board) {
  LevelRecord record;
  record.dimx = board.Width();
  record.dimy = board.Height();
  record.board.reserve(static_cast<std::size_t>(2 * record.dimx * record.dimy));
  for (int r = 0; r < record.dimy; ++r) {
    for (int c = 0; c < record.dimx; ++c) {
      const Tile& tile = board.At(c, r);
      record.board.push_back(0);
      record.board.push_back((tile.top & 15) | (tile.bottom & 15) << 4);
    }
  }
  return record;
}
