/*
 * Opens a level code only after solving its board: the text is decoded, the solver runs on the
 * record, and the length and steps of its solution are stored there. Any failure returns a fault
 * with one line of text and no level.
 */
#include "core/codes/ProvenCode.h"

#include "core/LevelDocument.h"
#include "core/solver/Solver.h"

namespace CodeProof {

ProvenCode Open(std::string_view code, std::size_t maxStates) {
  LevelCodeResult decoded = LevelCode::Decode(code);
  if (!decoded.level) return {ProvenCode::Fault::DAMAGED, decoded.error, std::nullopt};
  const SolveResult proof = Solver(maxStates).Solve(decoded.level->record, LevelDocument::MAX_MOVES);
  switch (proof.outcome) {
    case SolveResult::Outcome::SOLVED: break;
    case SolveResult::Outcome::UNSOLVABLE:
      return {ProvenCode::Fault::NO_WAY_TO_WIN, "no way to win this board", std::nullopt};
    case SolveResult::Outcome::INVALID:
      return {ProvenCode::Fault::DAMAGED, "the board does not load", std::nullopt};
    // Neither outcome shows that the board cannot be won, only that the limits ran out, so it gets
    // its own fault.
    case SolveResult::Outcome::GAVE_UP:
    case SolveResult::Outcome::TOO_LONG:
      return {ProvenCode::Fault::TOO_HARD,
              "too hard to prove: more than " + std::to_string(maxStates) + " positions or " +
                  std::to_string(LevelDocument::MAX_MOVES) + " moves",
              std::nullopt};
  }
  decoded.level->record.moves = static_cast<int>(proof.solution.size());
  decoded.level->record.solution = proof.solution;
  return {ProvenCode::Fault::NONE, {}, std::move(decoded.level)};
}

}  // namespace CodeProof
