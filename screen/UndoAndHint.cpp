/*
 * Gathers undo and hint requests from keys, gamepad and bar buttons, and acts on them once per
 * frame in Update. A hint passes through three steps: ShowHint hands the board's position to the
 * solver and starts the background search, Update polls that search while the board is at rest,
 * and Show turns the answer into an arrow, a text or a log line. HideHint undoes any of these
 * steps and is the common way back to the state without a hint. Configure has to run first, as the
 * controller and the history come from it.
 */
#include "screen/UndoAndHint.h"

#include <cmath>
#include <numbers>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "field/GameField.h"
#include "field/Layers.h"
#include "field/MoveHistory.h"
#include "field/TopParticles.h"
#include "screen/GameController.h"

namespace {

// The arrow's picture points right; a move's direction is a quarter turn further each.
constexpr float DEGREES_PER_DIRECTION = 90.0f;
// Indexed by the move's number, like the rotation: 0 steps right, 1 up (90 degrees), 2 left (180)
// and 3 down (270).
constexpr float STEP_X[] = {1.0f, 0.0f, -1.0f, 0.0f};
constexpr float STEP_Y[] = {0.0f, 1.0f, 0.0f, -1.0f};

bool UndoAsked() {
  return Engine::Input::KeyDown(Engine::Key::Z) || Engine::Input::KeyDown(Engine::Key::Backspace) ||
         Engine::Input::GamepadDown(Engine::GamepadButton::X);
}

bool HintAsked() {
  return Engine::Input::KeyDown(Engine::Key::H) || Engine::Input::GamepadDown(Engine::GamepadButton::Y);
}

}  // namespace

void UndoAndHint::Configure(GameController& controller, Engine::SceneObject* bar, MoveHistory& history) {
  _controller = &controller;
  _history = &history;
  // Without a bar the keys and the gamepad still work, because the controller and the history are
  // already set.
  if (bar == nullptr) {
    return;
  }
  const auto subscribe = [&](const char* name, bool& clicked) {
    Engine::SceneObject* object = bar->FindChild(name);
    Engine::Button* button = object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
    if (button == nullptr) {
      Engine::Log::Error(std::string("The game's bar has no button \"") + name + "\".");
      return;
    }
    // The click just raises a flag; Update acts on it, so buttons and keys go through the same
    // path.
    button->OnClick.Add(*this, [&clicked] { clicked = true; });
  };
  subscribe(UNDO_BUTTON, _undoClicked);
  subscribe(HINT_BUTTON, _hintClicked);
  _noWinText = bar->FindChild(NO_WIN_TEXT);
  if (_noWinText.Get() == nullptr) {
    Engine::Log::Error(std::string("The game's bar has no \"") + NO_WIN_TEXT + "\".");
  }
}

void UndoAndHint::BeginLevel(int levelIndex) {
  HideHint();
  if (_history == nullptr) {
    return;
  }
  _history->BeginLevel(levelIndex);
  _controller->Field().SetHistory(_history);
}

void UndoAndHint::KeepHistoryForReload() {
  HideHint();
  if (_history != nullptr) {
    _history->KeepForReload();
  }
}

// Only in play: a dialog over the board (pause, a tutorial page, a pop-up) leaves the field
// idle and the input unblocked, but what it covers must not change under it.
bool UndoAndHint::AtRest() const {
  return _controller != nullptr && !_controller->InputBlocked() &&
         _controller->Mode() == GameController::eMode::PLAYING &&
         _controller->Field().State() == eFieldState::IDLE;
}

bool UndoAndHint::Undo() {
  // The field is asked to undo only when at rest, and a refused undo leaves a shown hint in place.
  if (!AtRest() || !_controller->Field().Undo()) {
    return false;
  }
  HideHint();
  return true;
}

void UndoAndHint::ShowHint() {
  if (!AtRest()) {
    return;
  }
  // Comes before the two lines below: it cancels a search still using the solver, and it resets
  // _shownAtMoves to -1.
  HideHint();
  _hints.Begin(HintSolver::PositionRecord(_controller->Field().Board()));
  _shownAtMoves = _controller->GetLevelStats().Moves();
  _search.Start([this] { return _hints.Continue(SEARCH_SLICE); });
}

void UndoAndHint::Show(const Hint& hint) {
  _shown = hint;
  switch (_shown.outcome) {
    case Hint::Outcome::MOVE: {
      Engine::SceneObject* layer = _controller->GetLayers().GetTopParticles() != nullptr
                                       ? &_controller->GetLayers().GetTopParticles()->Object()
                                       : _controller->GetLayers().Items();
      _arrow = Engine::Templates::Instantiate(ARROW_TEMPLATE, layer);
      if (_arrow.Get() == nullptr) {
        Engine::Log::Error(std::string("The template \"") + ARROW_TEMPLATE + "\" does not exist.");
      }
      _nudgeTime = 0.0f;
      // Puts the new arrow in place and turns it at once, with no nudge yet.
      PlaceArrow(0.0f);
      break;
    }
    case Hint::Outcome::NO_WIN:
      if (Engine::SceneObject* text = _noWinText.Get()) {
        text->SetActive(true);
      }
      break;
    case Hint::Outcome::UNKNOWN:
      Engine::Log::Warning("No hint: the search gave up on this position.");
      break;
  }
}

void UndoAndHint::HideHint() {
  // Stopped first, so that no answer to the old position can arrive after the hint is cleared.
  _search.Cancel();
  if (Engine::SceneObject* arrow = _arrow.Get()) {
    Engine::Destroy(*arrow);
    arrow->SetActive(false);
  }
  _arrow = nullptr;
  if (Engine::SceneObject* text = _noWinText.Get()) {
    text->SetActive(false);
  }
  _shown = Hint{};
  _shownAtMoves = -1;
}

// Over the middle of the board, nudging towards the way to swipe.
void UndoAndHint::PlaceArrow(float delta) {
  Engine::SceneObject* arrow = _arrow.Get();
  if (arrow == nullptr) {
    return;
  }
  const Board& board = _controller->Field().Board();
  const int direction = static_cast<int>(_shown.move);
  _nudgeTime += delta;
  // Swings smoothly between 0 and NUDGE: at time 0 the cosine is 1 and the nudge 0; a third of a
  // second later, half a cycle at 1.5 a second, the cosine is -1 and the nudge the full 0.12.
  const float nudge = NUDGE * 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * NUDGE_RATE * _nudgeTime));
  // The mean of the first and last tile centres is the board's middle for even and odd sizes
  // alike.
  const float x = (board.GetTileCenterX(0) + board.GetTileCenterX(board.Width() - 1)) * 0.5f;
  const float y = (board.GetTileCenterY(0) + board.GetTileCenterY(board.Height() - 1)) * 0.5f;
  arrow->SetLocalPosition({x + STEP_X[direction] * nudge, y + STEP_Y[direction] * nudge, 0.0f});
  arrow->SetLocalRotation(DEGREES_PER_DIRECTION * static_cast<float>(direction));
}

void UndoAndHint::Update() {
  if (_controller == nullptr) {
    return;
  }
  // A move, an undo or a reload ends the hint, and the search for one.
  const bool shown = _shown.outcome != Hint::Outcome::UNKNOWN || _search.Running();
  // The move count catches a change that is already over when the field is idle again, such as an
  // undo from 5 moves to 4.
  if (shown && (_controller->Field().State() != eFieldState::IDLE ||
                _controller->GetLevelStats().Moves() != _shownAtMoves)) {
    HideHint();
  }
  // Poll comes last, so an answer found while a dialog is open is not taken until the board is at
  // rest again.
  if (_search.Running() && AtRest() && _search.Poll()) {
    Show(_hints.TakeHint());
  }
  const bool undo = UndoAsked() || _undoClicked;
  const bool hint = HintAsked() || _hintClicked;
  // Cleared whether or not the request can be met, so a click made while input is blocked does not
  // take effect later.
  _undoClicked = _hintClicked = false;
  if (undo) {
    Undo();
  } else if (hint) {
    ShowHint();
  }
  PlaceArrow(Engine::Time::DeltaTime());
}

// The search is polled every frame, and the arrow nudges.
Engine::Activity UndoAndHint::UpdateActivity() const {
  return _search.Running() || _arrow.Get() != nullptr ? Engine::Activity::Moving() : Engine::Activity::Resting();
}
