// One move played as the game's field plays it: the board moves, a fruit that ran into mud
// or into a hedgehog loses at once, then an anteater may catch a fruit, then pairs leave
// and the level is won when no fruit is left.
#pragma once

#include <string_view>

#include "core/Board.h"

enum class MoveOutcome { NOTHING_MOVED, CONTINUES, WON, LOST_MUD, LOST_HEDGEHOG, LOST_ANTEATER };

// Afterwards board.Moving() tells whether the move moved a piece, that is, whether the game
// counts it.
MoveOutcome PlayMove(Board& board, eMove move);

bool IsLoss(MoveOutcome outcome);
// "continues", "won", "lost: ..." as the tool prints it.
std::string_view Describe(MoveOutcome outcome);
