/*
 * Translates a solver result into a hint: a solved position gives its first move, a proven dead
 * end NO_WIN.
 */
#include "core/solver/HintSolver.h"

Hint HintSolver::Next(const LevelRecord& position) {
  const SolveResult result = _solver.Solve(position);
  Hint hint;
  switch (result.outcome) {
    case SolveResult::Outcome::SOLVED:
      hint.outcome = Hint::Outcome::MOVE;
      hint.move = static_cast<eMove>(result.solution.front());
      hint.movesLeft = static_cast<int>(result.solution.size());
      break;
    case SolveResult::Outcome::UNSOLVABLE:
      hint.outcome = Hint::Outcome::NO_WIN;
      break;
    // These leave the hint at its defaults, UNKNOWN with NO_MOVE.
    case SolveResult::Outcome::GAVE_UP:
    case SolveResult::Outcome::TOO_LONG:
    case SolveResult::Outcome::INVALID:
      break;
  }
  return hint;
}
