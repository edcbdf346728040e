// The positions before each move of the level in play, newest last, for taking moves back.
// The game keeps one for the whole run (RunWide), outside the field and the save, so that it
// outlives the reload of the game scene after a loss: the first undo then goes back to the
// position before the losing move.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "field/FieldSnapshot.h"

class MoveHistory {
 public:
  static MoveHistory& RunWide();

  // A level starts: what the history holds is dropped, unless it is the same level loaded
  // again after KeepForReload.
  void BeginLevel(int levelIndex);
  // The next BeginLevel of this level keeps the positions (the level was lost and reloads).
  void KeepForReload() { _keepOnReload = true; }

  void Push(const FieldSnapshot& before) { _positions.push_back(before); }
  // The newest position, taken out; nothing at the level's start.
  std::optional<FieldSnapshot> Pop();
  bool Empty() const { return _positions.empty(); }
  std::size_t Size() const { return _positions.size(); }
  // Oldest first.
  const std::vector<FieldSnapshot>& Positions() const { return _positions; }

 private:
  int _levelIndex = -1;
  bool _keepOnReload = false;
  std::vector<FieldSnapshot> _positions;
};
