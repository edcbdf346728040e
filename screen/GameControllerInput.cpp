// The game screen's input: the pointer fed to the swipe recogniser; the arrow keys, WASD,
// the D-pad and the stick merged with the swipe into one move a frame; the keys and buttons
// of play (Escape, Start, R) and the window's focus.
#include <cmath>
#include <utility>

#include "achievements/AchievementManager.h"
#include "core/Move.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "screen/GameController.h"
#include "screen/ResumeKeeper.h"
#include "screen/dialogs/ControlsPage.h"
#include "screen/dialogs/DialogPause.h"

namespace {

// The direction key or D-pad button that went down this frame: the arrows, WASD and the
// D-pad, in the order of the move directions.
eMove DirectionPressed() {
  struct Binding {
    Engine::Key arrow;
    Engine::Key letter;
    Engine::GamepadButton pad;
    eMove move;
  };
  constexpr Binding BINDINGS[] = {
      {Engine::Key::Right, Engine::Key::D, Engine::GamepadButton::DpadRight, eMove::RIGHT},
      {Engine::Key::Up, Engine::Key::W, Engine::GamepadButton::DpadUp, eMove::UP},
      {Engine::Key::Left, Engine::Key::A, Engine::GamepadButton::DpadLeft, eMove::LEFT},
      {Engine::Key::Down, Engine::Key::S, Engine::GamepadButton::DpadDown, eMove::DOWN},
  };
  for (const Binding& binding : BINDINGS) {
    if (Engine::Input::KeyDown(binding.arrow) || Engine::Input::KeyDown(binding.letter) ||
        Engine::Input::GamepadDown(binding.pad)) {
      return binding.move;
    }
  }
  return eMove::NO_MOVE;
}

// The way the left stick points once pushed well past its dead zone, along its longer axis.
eMove StickMove(Engine::Vec2 stick) {
  constexpr float PUSHED = 0.5f;
  if (stick.Length() < PUSHED) {
    return eMove::NO_MOVE;
  }
  if (std::fabs(stick.x) >= std::fabs(stick.y)) {
    return stick.x > 0.0f ? eMove::RIGHT : eMove::LEFT;
  }
  return stick.y > 0.0f ? eMove::UP : eMove::DOWN;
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
  // A stick held over makes one move, as a swipe does; it moves again once let back.
  const eMove stick = StickMove(Engine::Input::GamepadStick());
  const eMove stickPush = stick != _stickMove ? stick : eMove::NO_MOVE;
  _stickMove = stick;
  const eMove key = DirectionPressed();
  if (key != eMove::NO_MOVE) {
    return key;
  }
  return stickPush != eMove::NO_MOVE ? stickPush : swipe;
}

void GameController::HandleKeys() {
  if (_setup.controlsPage != nullptr && _setup.controlsPage->Shown()) {
    return;  // back closes the page, not the pause under it
  }
  if (BackPressed() && _escapeTakenFrame != Engine::Time::FrameCount()) {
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

// Escape, and the gamepad's B and Start: they pause, and go on from the pause.
bool GameController::BackPressed() {
  return Engine::Input::KeyDown(Engine::Key::Escape) || Engine::Input::GamepadDown(Engine::GamepadButton::B) ||
         Engine::Input::GamepadDown(Engine::GamepadButton::Start);
}

void GameController::EscapeTakenByDialog() {
  if (BackPressed()) {
    _escapeTakenFrame = Engine::Time::FrameCount();
  }
}
