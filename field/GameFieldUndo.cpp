// Taking moves back: the field's position as tile codes and piece types, and putting such a
// position back with fresh pieces standing on their tiles, so that nothing a piece was
// doing (a mark, a sinking, a catch, a fade) survives the undo.
#include "core/LevelStats.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "field/DynamicItem.h"
#include "field/GameField.h"
#include "field/GameScreenServices.h"
#include "field/MoveHistory.h"

FieldSnapshot GameField::Snapshot() const {
  FieldSnapshot snapshot;
  snapshot.itemTypes.fill(FieldSnapshot::NO_PIECE);
  for (int r = 0; r < _board.Height(); ++r) {
    for (int c = 0; c < _board.Width(); ++c) {
      const Tile& tile = _board.At(c, r);
      const int index = r * BoardConstants::BOARD_X_MAX + c;
      snapshot.tops[index] = static_cast<std::int8_t>(tile.top);
      if (tile.item != nullptr) {
        snapshot.itemTypes[index] = static_cast<std::int8_t>(tile.item->Id());
      }
    }
  }
  snapshot.moves = _gameController->GetLevelStats().Moves();
  return snapshot;
}

void GameField::Restore(const FieldSnapshot& snapshot) {
  // Hidden at once, as the objects themselves go only at the end of the frame.
  for (DynamicItem* piece : _dynamicItems) {
    piece->Object().SetActive(false);
    Engine::Destroy(piece->Object());
  }
  _dynamicItems.clear();
  for (int r = 0; r < _board.Height(); ++r) {
    for (int c = 0; c < _board.Width(); ++c) {
      const int index = r * BoardConstants::BOARD_X_MAX + c;
      Tile& tile = _board.TileToChange(c, r);
      tile.top = snapshot.tops[index];
      const int type = snapshot.itemTypes[index];
      tile.item = type != FieldSnapshot::NO_PIECE
                      ? CreateDynamicItem(type, _board.GetTileCenterX(c), _board.GetTileCenterY(r))
                      : nullptr;
    }
  }
  _board.SetMoving(false);
  _state = eFieldState::IDLE;
  _input = eMove::NO_MOVE;
  _win = false;
  _delay = 0.0f;
  _gameController->GetLevelStats().SetMoves(snapshot.moves);
  SortDrawableItems();
}

bool GameField::Undo() {
  if (_state != eFieldState::IDLE || _history == nullptr) {
    return false;
  }
  const std::optional<FieldSnapshot> before = _history->Pop();
  if (!before) {
    return false;
  }
  Restore(*before);
  return true;
}
