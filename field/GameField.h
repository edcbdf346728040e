// Runs one level: owns the board and the pieces, loads the level's board and decorations,
// accepts a move only when everything is at rest, advances every piece once a frame and
// walks through the states of a move (moving, catching, pairing, dying, won, lost). It is
// the board's listener, and reaches the game screen only through GameScreenServices and
// its notifications. A plain object: the game screen's controller calls UpdateField once a
// frame.
#pragma once

#include <vector>

#include "core/Board.h"
#include "core/IBoardListener.h"
#include "core/LevelRecord.h"
#include "core/Move.h"
#include "field/FieldSnapshot.h"
#include "field/eFieldState.h"

class DynamicItem;
class GameScreenServices;
class MoveHistory;
class StaticItem;

class GameField final : public IBoardListener {
 public:
  static constexpr float START_DELAY = 1.0f;
  static constexpr float MATCHING_DELAY = 1.0f;

  explicit GameField(GameScreenServices& gameController);
  ~GameField() override = default;
  GameField(const GameField&) = delete;
  GameField& operator=(const GameField&) = delete;

  GameScreenServices& GameController() const { return *_gameController; }
  ::Board& Board() { return _board; }
  const ::Board& Board() const { return _board; }
  eFieldState State() const { return _state; }
  float Delay() const { return _delay; }
  // The move to play on the next update; dropped unless the field is idle then.
  void SetInput(eMove input) { _input = input; }
  eMove Input() const { return _input; }
  const std::vector<DynamicItem*>& DynamicItems() const { return _dynamicItems; }
  const std::vector<StaticItem*>& StaticWithParticles() const { return _staticWithParticles; }

  // Builds the board, its pieces and the decorations; false, with an error logged, when the
  // record does not fit the board.
  bool LoadLevel(const LevelRecord& data);
  void UpdateField();

  // Taking moves back (GameFieldUndo.cpp). With a history, each move the field plays leaves
  // the position before it there, also a push into a touching hedgehog that moves nothing
  // yet loses.
  void SetHistory(MoveHistory* history) { _history = history; }
  FieldSnapshot Snapshot() const;
  // The snapshot's pieces stand on their tiles at once, in place of every piece there now;
  // the field is idle and the move count is the snapshot's.
  void Restore(const FieldSnapshot& snapshot);
  // Takes the last move back while the field is idle; false, with nothing changed, at any
  // other time or at the level's start.
  bool Undo();

  // Reactions of the pieces.
  void InsideMud(DynamicItem& aItem);
  void HitHedgehog(DynamicItem& aItem, DynamicItem* aHedgehog);
  void AnteaterEnd(DynamicItem& aItem, DynamicItem* aAnteater);
  void StopMoving();
  // Counts the delay of a timed state down; true once it is over.
  bool UpdateDelay(float delta);

  // IBoardListener.
  void CreateFloorTile(int templateIndex, float x, float y) override;
  DynamicItem* CreateDynamicItem(int aType, float aX, float aY) override;
  void SetDestination(DynamicItem* piece, float x, float y) override;
  void SetMoving(DynamicItem* piece, bool moving, float delay) override;
  void SetMud(DynamicItem* piece, bool mud) override;
  void SetHedgehog(DynamicItem* piece, bool hedgehog, DynamicItem* hedgehogRef) override;
  void SetAnteater(DynamicItem* piece, bool anteater, DynamicItem* anteaterRef) override;
  void SetFadeOut(DynamicItem* piece) override;
  void PlayMatchAnim(float x, float y) override;
  void PlayPairSound() override;
  void SetMatching() override;
  void SetAchievement(int aAchievement) override;

 private:
  bool UpdateItems();
  void ClearItem(DynamicItem& item);
  void LoadStaticItems(const std::vector<int>& data, bool isFloor);
  void SortDrawableItems();
  void PlayFightAnim(const DynamicItem& aItem, const DynamicItem* aAnimal);
  void ChangeAchievementProperties(int aAchievement);

  GameScreenServices* _gameController;
  MoveHistory* _history = nullptr;
  ::Board _board;
  eFieldState _state = eFieldState::START_DELAY;
  eMove _input = eMove::NO_MOVE;
  bool _win = false;
  float _delay = 0.0f;
  std::vector<StaticItem*> _staticWithParticles;
  std::vector<DynamicItem*> _dynamicItems;
};
