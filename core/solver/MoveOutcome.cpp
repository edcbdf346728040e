/*
 * Classifies and words the outcomes that PlayMove returns; the solver uses IsLoss to drop lost
 * positions.
 */
#include "core/solver/MoveOutcome.h"

bool IsLoss(MoveOutcome outcome) {
  return outcome == MoveOutcome::LOST_MUD || outcome == MoveOutcome::LOST_HEDGEHOG ||
         outcome == MoveOutcome::LOST_ANTEATER;
}

// Each view refers to a string literal, so it stays valid for the whole run.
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
