// One move played as the game's field plays it: the board moves, a fruit that ran into mud
// or into a hedgehog loses at once, then an anteater may catch a fruit, then pairs leave
// and the level is won when no fruit is left.
#pragma once

#include <string_view>

#include "core/BasicBoard.h"

enum class MoveOutcome { NOTHING_MOVED, CONTINUES, WON, LOST_MUD, LOST_HEDGEHOG, LOST_ANTEATER };

// Afterwards board.Moving() tells whether the move moved a piece, that is, whether the game
// counts it.
template <class Listener>
MoveOutcome PlayMove(BasicBoard<Listener>& board, eMove move) {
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
  // Without anteaters the check can find nothing; skipping it keeps the solver fast.
  if (board.HasAnteater() && board.PostCheck()) {
    return MoveOutcome::LOST_ANTEATER;
  }
  return board.Match() ? MoveOutcome::WON : MoveOutcome::CONTINUES;
}

bool IsLoss(MoveOutcome outcome);
// "continues", "won", "lost: ..." as the tool prints it.
std::string_view Describe(MoveOutcome outcome);
