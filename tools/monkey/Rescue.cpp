#include "tools/monkey/Rescue.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/PointerEvents.h"
#include "screen/GameScene.h"
#include "tools/monkey/ScreenProbe.h"

namespace {

// The buttons that lead home from a dialog Escape does not close, best first: towards the
// menu where there is one, else a fresh start of the level.
const std::vector<std::string> TOWARDS_MENU = {"Levels", "Menu"};
const std::vector<std::string> TOWARDS_LEVEL_START = {"Replay"};

}  // namespace

void Rescue::Begin(std::uint64_t frame) {
  started_ = frame;
  frame_ = frame;
  framesToStep_ = STEP_FRAMES;
  log_.Write(frame, "rescue");
  hands_.LetGo();
}

bool Rescue::Frame(std::uint64_t frame) {
  frame_ = frame;
  if (ScreenProbe::AtHome()) {
    log_.Write(frame, "home");
    return true;
  }
  if (--framesToStep_ <= 0) {
    framesToStep_ = STEP_FRAMES;
    TakeAStep();
  }
  return false;
}

void Rescue::TakeAStep() {
  const std::vector<VisibleControl> controls = ScreenProbe::PressableControls();
  const bool layerUp = Engine::PointerEvents::TopBlocker() != nullptr;
  const bool towardsMenu = ScreenProbe::HomeIsMenu();
  const std::vector<std::string>& towards = towardsMenu ? TOWARDS_MENU : TOWARDS_LEVEL_START;
  if (layerUp) {
    for (const std::string& name : towards) {
      if (const VisibleControl* control = ScreenProbe::FindControl(controls, name)) {
        Press(control->name);
        hands_.Schedule(0, HandEvent::At(HandEvent::Kind::PointerDown, control->pixels));
        hands_.Schedule(2, HandEvent::At(HandEvent::Kind::PointerUp, control->pixels));
        return;
      }
    }
    TapEscape();
    return;
  }
  // The game screen has no back of its own: Escape opens its pause dialog, whose buttons
  // lead on. Without a menu to reach, the level only has to settle by itself.
  if (Engine::Scenes::ActiveName() == GAME_SCENE && !towardsMenu) {
    return;
  }
  TapEscape();
}

void Rescue::Press(const std::string& control) { log_.Write(frame_, "rescue-press " + control); }

void Rescue::TapEscape() {
  log_.Write(frame_, "rescue-escape");
  hands_.Schedule(0, HandEvent::OfKey(HandEvent::Kind::KeyDown, Engine::Key::Escape));
  hands_.Schedule(2, HandEvent::OfKey(HandEvent::Kind::KeyUp, Engine::Key::Escape));
}
