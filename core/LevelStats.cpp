#include "core/LevelStats.h"

void LevelStats::SetMinMoves(int minMoves) {
  _minimumMoves = minMoves;
  OnMinMovesChange.Invoke(_minimumMoves);
}

void LevelStats::SetMoves(int moves) {
  _moves = moves;
  OnMovesChange.Invoke(_moves);
}

void LevelStats::IncrementMoves() {
  ++_moves;
  OnMovesChange.Invoke(_moves);
}

int LevelStats::CalculateStars() const {
  const int step = (_minimumMoves + 1) / 3;
  if (_moves <= _minimumMoves) return 3;
  if (_moves <= _minimumMoves + step) return 2;
  if (_moves <= _minimumMoves + 2 * step) return 1;
  return 0;
}
