// What the player does in one attempt at a level: moves made against the level's minimum,
// and the time played. The two move numbers announce every change to their listeners.
#pragma once

#include "engine/core/Event.h"

class LevelStats {
 public:
  using MinMovesChangeHandler = Engine::Event<int>;
  using MovesChangeHandler = Engine::Event<int>;

  MinMovesChangeHandler OnMinMovesChange;
  MovesChangeHandler OnMovesChange;

  int MinMoves() const { return _minimumMoves; }
  void SetMinMoves(int minMoves);
  int Moves() const { return _moves; }
  void SetMoves(int moves);
  float LevelTime() const { return _levelTime; }

  void IncrementMoves();
  void AddLevelTime(float addTime) { _levelTime += addTime; }
  // 3 stars at the minimum or better, then one star less per third of the minimum over it.
  int CalculateStars() const;

 private:
  int _minimumMoves = 0;
  int _moves = 0;
  float _levelTime = 0.0f;
};
