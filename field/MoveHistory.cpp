/*
 * Hands positions back newest first and decides, as a level begins, whether they survive.
 */
#include "field/MoveHistory.h"

MoveHistory& MoveHistory::RunWide() {
  static MoveHistory history;
  return history;
}

void MoveHistory::BeginLevel(int levelIndex) {
  if (!_keepOnReload || levelIndex != _levelIndex) {
    _positions.clear();
  }
  // Good for one load only; the next needs KeepForReload again.
  _keepOnReload = false;
  _levelIndex = levelIndex;
}

std::optional<FieldSnapshot> MoveHistory::Pop() {
  if (_positions.empty()) {
    return std::nullopt;
  }
  FieldSnapshot newest = _positions.back();
  _positions.pop_back();
  return newest;
}
