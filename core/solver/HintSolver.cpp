/*
 * Turns the result of a search, run whole or in slices, into a hint.
 */
#include "core/solver/HintSolver.h"

namespace {

Hint HintOf(const SolveResult& result) {
  Hint hint;
  switch (result.outcome) {
    case SolveResult::Outcome::SOLVED:
      hint.outcome = Hint::Outcome::MOVE;
      // The solution is never empty here, as the solver adds the winning move before finishing as
      // SOLVED.
      hint.move = static_cast<eMove>(result.solution.front());
      hint.movesLeft = static_cast<int>(result.solution.size());
      break;
    case SolveResult::Outcome::UNSOLVABLE:
      hint.outcome = Hint::Outcome::NO_WIN;
      break;
    // The hint keeps its defaults: UNKNOWN, NO_MOVE and 0 moves left.
    case SolveResult::Outcome::GAVE_UP:
    case SolveResult::Outcome::TOO_LONG:
    case SolveResult::Outcome::INVALID:
      break;
  }
  return hint;
}

}  // namespace

Hint HintSolver::Next(const LevelRecord& position) { return HintOf(_solver.Solve(position)); }

// TakeResult drops the search, so take the hint once, after Continue returns true.
Hint HintSolver::TakeHint() { return HintOf(_solver.TakeResult()); }
