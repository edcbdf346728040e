/*
 * Plays one move on a Board and reduces what happened to a single MoveOutcome, testing in a fixed
 * order and returning at the first that applies. The board keeps the changed position, so callers
 * can draw it or play on.
 */
#include "tools/levels/MoveOutcome.h"

MoveOutcome PlayMove(Board& board, eMove move) {
  const bool moved = board.Move(move);
  // A fruit pushed against a hedgehog it touches fights it even when nothing moved.
  if (board.FruitMeetsHedgehog()) {
    return MoveOutcome::LOST_HEDGEHOG;
  }
  if (!moved) {
    return MoveOutcome::NOTHING_MOVED;
  }
  if (board.SomeoneInMud()) {
    return MoveOutcome::LOST_MUD;
  }
  if (board.PostCheck()) {
    return MoveOutcome::LOST_ANTEATER;
  }
  // Match runs only for a move that moved something and lost nothing, so a loss takes precedence
  // over a win.
  return board.Match() ? MoveOutcome::WON : MoveOutcome::CONTINUES;
}

bool IsLoss(MoveOutcome outcome) {
  return outcome == MoveOutcome::LOST_MUD || outcome == MoveOutcome::LOST_HEDGEHOG ||
         outcome == MoveOutcome::LOST_ANTEATER;
}

std::string_view Describe(MoveOutcome outcome) {
  switch (outcome) {
    case MoveOutcome::NOTHING_MOVED: return "nothing moves (not counted as a move)";
    case MoveOutcome::CONTINUES: return "continues";
    case MoveOutcome::WON: return "won";
    case MoveOutcome::LOST_MUD: return "lost: a fruit sank into mud";
    case MoveOutcome::LOST_HEDGEHOG: return "lost: a fruit ran into a hedgehog";
    case MoveOutcome::LOST_ANTEATER: return "lost: an anteater caught a fruit";
  }
  return "continues";
}
