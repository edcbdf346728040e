// The game screen's undo and hint: Z, Backspace, the gamepad's X and the bar's Undo button
// take the last move back; H, the gamepad's Y and the bar's Hint button show the next move of
// a fewest-moves win from the position on the board, as an arrow over the board pointing the
// way to swipe, or the bar's text that no win is left. The search runs off the frame
// (engine/work/BackgroundWork.h) and the answer shows in the first frame at rest after it
// came; a move, an undo or a new level drops a search still running. The hint goes away
// with the next move or undo. Both wait while the field is not at rest or the screen
// blocks input.
//
// The moves are kept in the run-wide history, so that after a loss the level reloads with
// them (KeepHistoryForReload) and the first undo goes back to the position before the
// losing move.
#pragma once

#include "core/solver/HintSolver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/work/BackgroundWork.h"

class GameController;
class MoveHistory;

class UndoAndHint : public Engine::Component {
 public:
  static constexpr const char* UNDO_BUTTON = "Undo";
  static constexpr const char* HINT_BUTTON = "Hint";
  static constexpr const char* NO_WIN_TEXT = "Hint Text";
  static constexpr const char* ARROW_TEMPLATE = "Hint Arrow";
  // The arrow's nudge towards the way to swipe: scene units and times a second.
  static constexpr float NUDGE = 0.12f;
  static constexpr float NUDGE_RATE = 1.5f;

  // The bar holds the Undo and Hint buttons and the text for a position without a win.
  void Configure(GameController& controller, Engine::SceneObject* bar, MoveHistory& history);
  // A level starts on the field: the history is dropped unless this is the reload after a loss.
  void BeginLevel(int levelIndex);
  void KeepHistoryForReload();

  // Positions a slice of the hint's search expands: well under a millisecond.
  static constexpr std::size_t SEARCH_SLICE = 2048;

  bool Undo();
  // Starts the search for the hint; it shows once found.
  void ShowHint();
  void HideHint();
  bool Searching() const { return _search.Running(); }
  // What the last search found; UNKNOWN while nothing is shown.
  const Hint& ShownHint() const { return _shown; }
  Engine::SceneObject* Arrow() const { return _arrow.Get(); }

 protected:
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  bool AtRest() const;
  void Show(const Hint& hint);
  void PlaceArrow(float delta);

  GameController* _controller = nullptr;
  MoveHistory* _history = nullptr;
  HintSolver _hints;
  Hint _shown;
  int _shownAtMoves = -1;
  float _nudgeTime = 0.0f;
  bool _undoClicked = false;
  bool _hintClicked = false;
  Engine::Ref<Engine::SceneObject> _arrow;
  Engine::Ref<Engine::SceneObject> _noWinText;
  // Last: destroyed first, it stops the search before the solver it uses goes.
  Engine::BackgroundWork _search;
};
