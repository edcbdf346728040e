// The game screen's input: the pointer fed to the swipe recogniser, the arrow keys merged
// with the swipe into one move a frame, the keys of play (Escape, R) and the window's focus.
#include <utility>

#include "achievements/AchievementManager.h"
#include "core/Move.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "screen/GameController.h"
#include "screen/ResumeKeeper.h"
#include "screen/dialogs/DialogPause.h"

namespace {

// The arrow key that went down this frame, in the order of the move directions.
eMove ArrowKeyMove() {
  constexpr std::pair<Engine::Key, eMove> ARROWS[] = {
      {Engine::Key::Right, eMove::RIGHT},
      {Engine::Key::Up, eMove::UP},
      {Engine::Key::Left, eMove::LEFT},
      {Engine::Key::Down, eMove::DOWN},
  };
  for (const auto& [key, move] : ARROWS) {
    if (Engine::Input::KeyDown(key)) {
      return move;
    }
  }
  return eMove::NO_MOVE;
}

}  // namespace

void GameController::UpdateInput() {
  if (Engine::Input::PointerDown()) {
    _swipeHandler->OnDown(Engine::Input::PointerPosition());
  }
  if (Engine::Input::PointerUp()) {
    _swipeHandler->OnUp(Engine::Input::PointerPosition());
  }
  _swipeHandler->Tick(Engine::Time::DeltaTime());
}

eMove GameController::GetInput() {
  const eMove swipe = std::exchange(_swipe, eMove::NO_MOVE);
  const eMove key = ArrowKeyMove();
  return key != eMove::NO_MOVE ? key : swipe;
}

void GameController::HandleKeys() {
  if (Engine::Input::KeyDown(Engine::Key::Escape) && _escapeTakenFrame != Engine::Time::FrameCount()) {
    if (_setup.dialogPause != nullptr && _setup.dialogPause->Object().ActiveSelf()) {
      OnPauseButton("Continue");
    } else if (!DialogVisible()) {
      OnGuiPause();
    }
    return;
  }
  if (Engine::Input::KeyDown(Engine::Key::R) && !DialogVisible()) {
    OnGuiRestart();
    return;
  }
  if (_pauseWhenPlayable && !DialogVisible()) {
    _pauseWhenPlayable = false;
    OnGuiPause();
  }
}

void GameController::HandleFocus() {
  if (!Engine::Input::FocusLost()) {
    return;
  }
  // Away from the window, nothing of the round may be lost, and play waits in the pause
  // dialog: at once when in play, else as soon as the screen is playable again.
  SaveProgress();
  _resume->Keep();
  if (_leaving || _won) {
    return;
  }
  if (!_blockInput && !DialogVisible()) {
    OnGuiPause();
  } else if (!_paused) {
    _pauseWhenPlayable = true;
  }
}

void GameController::EscapeTakenByDialog() {
  if (Engine::Input::KeyDown(Engine::Key::Escape)) {
    _escapeTakenFrame = Engine::Time::FrameCount();
  }
}
