#include "core/LevelStats.h"

#include <limits>

void LevelStats::SetMinMoves(int minMoves) {
  _minimumMoves = minMoves;
  OnMinMovesChange.Invoke(_minimumMoves);
}

void LevelStats::SetMoves(int moves) {
  _moves = moves;
  OnMovesChange.Invoke(_moves);
}

void LevelStats::IncrementMoves() {
  if (_moves < std::numeric_limits<int>::max()) {
    ++_moves;
  }
  OnMovesChange.Invoke(_moves);
}

// In 64 bits: the thresholds of a minimum near the int limit do not fit in an int.
int LevelStats::CalculateStars() const {
  const long long minimum = _minimumMoves;
  const long long moves = _moves;
  const long long step = (minimum + 1) / 3;
  if (moves <= minimum) return 3;
  if (moves <= minimum + step) return 2;
  if (moves <= minimum + 2 * step) return 1;
  return 0;
}
