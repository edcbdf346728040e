// The game screen's part in taking a level up again after the game went away in the middle
// of it. It follows the position the board last rested in; when the window loses the player
// (another window, minimised, a hidden page) or the screen is torn down without leaving the
// level (the game closing by any way), a level in the middle (a move made, not won or lost)
// is written beside the save (LevelResume). Winning, losing, restarting, or leaving the level
// for another screen forgets it, and so does starting any level but the one the main menu's
// Continue chose, which is put back on the board as it was, move count and undo included.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "field/FieldSnapshot.h"

class GameController;
class MoveHistory;

class ResumeKeeper : public Engine::Component {
 public:
  void Configure(GameController& controller, MoveHistory& history);
  // After the level's board and its undo history are set up; true when the chosen position
  // was put back.
  bool BeginLevel(int levelIndex);
  void Forget();
  void Keep();
  // Whether the level is in the middle now, as it would be kept.
  bool InTheMiddle() const;

 protected:
  void Update() override;
  Engine::Activity UpdateActivity() const override;
  void OnDestroy() override;

 private:
  // Whether a kept position can stand on this level's board: the same walls and animals,
  // and nothing outside it. A level changed since by an update is not put back.
  bool Fits(const FieldSnapshot& position) const;

  GameController* _controller = nullptr;
  MoveHistory* _history = nullptr;
  int _levelIndex = -1;
  std::optional<FieldSnapshot> _rest;
  float _seconds = 0.0f;
  bool _forgotten = false;
  bool _unwritten = false;  // the file does not hold the newest rest yet
};
