#include "tools/monkey/ChaosInput.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "core/Move.h"
#include "engine/ui/PointerEvents.h"
#include "field/GameField.h"
#include "progress/Globals.h"
#include "progress/LevelSave.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "tools/monkey/ScreenProbe.h"

namespace {

using Engine::GamepadButton;
using Engine::Key;
using Kind = HandEvent::Kind;

const std::vector<Key> KEYS = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Enter, Key::Space,
                               Key::R, Key::Z, Key::H, Key::F11, Key::Tab};
// Back (which quits from the menu) has its own, smaller share, or a burst would nearly
// always hold one and the monkey would see little but the menu's first second.
const std::vector<Key> BACK_KEYS = {Key::Escape, Key::AcBack};
const std::vector<Key> FOCUS_KEYS = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Tab};
const std::vector<Key> PRESS_KEYS = {Key::Enter, Key::Space};
const std::vector<GamepadButton> BUTTONS = {GamepadButton::A,        GamepadButton::X,        GamepadButton::Y,
                                            GamepadButton::Start,    GamepadButton::DpadUp,   GamepadButton::DpadDown,
                                            GamepadButton::DpadLeft, GamepadButton::DpadRight};
// From a phone held upright to a 21:9 monitor, and the usual desktop window between.
const std::vector<Engine::ScreenSize> SCREENS = {{720, 1560}, {2520, 1080}, {1280, 800}, {1920, 1080},
                                                 {1080, 2400}, {800, 600},  {1560, 720}};

}  // namespace

void ChaosInput::Frame(std::uint64_t frame, std::uint64_t framesToRescue) {
  frame_ = frame;
  framesToRescue_ = framesToRescue;
  if (paceFramesLeft_-- <= 0) {
    ChoosePace();
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  switch (pace_) {
    case Pace::Human:
      Act(false);
      waitFrames_ = random_.Between(6, 90);
      break;
    case Pace::Frantic:
      Act(random_.Chance(0.5));
      waitFrames_ = random_.Between(0, 2);
      break;
    case Pace::Burst:
      for (int events = random_.Between(8, 60); events > 0; --events) {
        Act(true);
      }
      waitFrames_ = random_.Between(10, 120);
      break;
    case Pace::Steering:
      Steer();
      waitFrames_ = random_.Between(15, 75);
      break;
    case Pace::Solving:
      Solve();
      break;
  }
}

void ChaosInput::ChoosePace() {
  static const std::vector<int> weights = {30, 15, 10, 35, 10};
  pace_ = static_cast<Pace>(random_.Weighted(weights));
  finale_ = false;
  paceFramesLeft_ = random_.Between(60, 600);
  log_.Write(frame_, "pace " + std::to_string(static_cast<int>(pace_)));
  if (pace_ == Pace::Solving) {
    // Long enough for the level's fade, its moves, the win and what follows it.
    paceFramesLeft_ = random_.Between(600, 1800);
    if (LastLevelOpen() && framesToRescue_ >= FINALE_FRAMES && random_.Chance(0.6)) {
      finale_ = true;
      // Until the rescue: the win, the pop of its dialog, the achievements it brings, "Next".
      paceFramesLeft_ = static_cast<int>(framesToRescue_);
      log_.Write(frame_, "finale");
      ChooseLevel(Globals::LEVELS_COUNT - 1);
      return;
    }
    // The last level of a world now and then: what follows its win is rarer than a level's.
    const bool lastOfAWorld = random_.Chance(0.3);
    ChooseLevel(lastOfAWorld ? random_.Between(1, 3) * GameController::LEVELS_PER_WORLD - 1
                             : random_.Between(0, Globals::LEVELS_COUNT - 1));
  }
}

void ChaosInput::Act(bool instant) {
  static const std::vector<int> weights = {30, 15, 6, 12, 5, 10, 4, 2, 10, 2, 1};
  switch (random_.Weighted(weights)) {
    case 10:
      LeaveWindow(instant);
      break;
    case 9:
      GoBack(instant);
      break;
    case 0:
      TapKey(instant);
      break;
    case 1:
      TapPointer(AnyPoint(), instant);
      break;
    case 2:
      Drag(AnyPoint(), AnyPoint(), instant ? 1 : random_.Between(5, 60));
      break;
    case 3:
      Swipe();
      break;
    case 4:
      TurnWheel();
      break;
    case 5:
      TapGamepad(instant);
      break;
    case 6:
      FlickStick();
      break;
    case 7:
      Resize();
      break;
    default:
      PressAControl();
      break;
  }
}

void ChaosInput::Steer() {
  static const std::vector<int> weights = {50, 15, 15, 8, 12};
  switch (random_.Weighted(weights)) {
    case 0:
      PressAControl();
      break;
    case 1:
      Tap(random_.Pick(PRESS_KEYS));
      break;
    case 2:
      Tap(random_.Pick(FOCUS_KEYS));
      break;
    case 3:
      Tap(Key::Escape);
      break;
    default:
      ChooseLevel(random_.Between(0, Globals::LEVELS_COUNT - 1));
      break;
  }
}

void ChaosInput::Solve() {
  const auto controllers = Engine::FindAll<GameController>();
  if (controllers.empty() || !controllers.front()->Started()) {
    return;
  }
  GameController& game = *controllers.front();
  if (game.Mode() == GameController::eMode::TUTORIAL) {
    // A page about something new on this board stands in the way; whatever closes it.
    PressAControl();
    waitFrames_ = 30;
    return;
  }
  if (finale_ && SeeTheFinaleThrough(game)) {
    return;
  }
  if (game.InputBlocked() || game.Field().State() != eFieldState::IDLE ||
      Engine::PointerEvents::TopBlocker() != nullptr) {
    return;
  }
  const std::vector<int>& solution = game.LevelSolution();
  const auto next = static_cast<std::size_t>(game.GetLevelStats().Moves());
  if (next >= solution.size()) {
    return;
  }
  static const Key ARROWS[] = {Key::Right, Key::Up, Key::Left, Key::Down};
  const int move = solution[next];
  if (move >= 0 && move < MOVE_DIRECTIONS) {
    Tap(ARROWS[move]);
  }
  // The key is let go and the move under way before the field is asked again.
  waitFrames_ = 8;
}

bool ChaosInput::SeeTheFinaleThrough(GameController& game) {
  if (ScreenProbe::LevelShown() != Globals::LEVELS_COUNT - 1) {
    return false;
  }
  switch (game.Mode()) {
    case GameController::eMode::WIN_CHOICE: {
      const std::vector<VisibleControl> controls = ScreenProbe::PressableControls();
      if (const VisibleControl* next = ScreenProbe::FindControl(controls, "Next")) {
        log_.Write(frame_, "press " + next->name);
        TapPointer(next->pixels, false);
      }
      waitFrames_ = 30;
      return true;
    }
    case GameController::eMode::ACHIEVEMENT:
      // Whatever closes it; the win dialog comes back after it.
      PressAControl();
      waitFrames_ = 30;
      return true;
    case GameController::eMode::CONGRATULATION:
      // Reached: from here on the dialog gets what any other gets.
      log_.Write(frame_, "finale reached");
      finale_ = false;
      paceFramesLeft_ = 0;
      return true;
    default:
      return false;
  }
}

Engine::Vec2 ChaosInput::AnyPoint() {
  const Engine::ScreenSize screen = hands_.Screen();
  // Now and then on the very edge, or a little outside, as a drag out of the window ends.
  const float margin = random_.Chance(0.05) ? 20.0f : 0.0f;
  return {random_.Between(-margin, static_cast<float>(screen.width) + margin),
          random_.Between(-margin, static_cast<float>(screen.height) + margin)};
}

int ChaosInput::HoldFrames(bool instant) {
  if (instant) {
    return 0;
  }
  // Mostly a tap; now and then held long enough for a key to repeat.
  return random_.Chance(0.1) ? random_.Between(25, 120) : random_.Between(1, 10);
}

void ChaosInput::Tap(Engine::Key key) {
  hands_.Schedule(0, HandEvent::OfKey(Kind::KeyDown, key));
  hands_.Schedule(random_.Between(1, 6), HandEvent::OfKey(Kind::KeyUp, key));
}

void ChaosInput::GoBack(bool instant) {
  if (random_.Chance(0.25)) {
    hands_.Schedule(0, HandEvent::OfPad(Kind::PadDown, GamepadButton::B));
    hands_.Schedule(HoldFrames(instant), HandEvent::OfPad(Kind::PadUp, GamepadButton::B));
    return;
  }
  const Key key = random_.Pick(BACK_KEYS);
  hands_.Schedule(0, HandEvent::OfKey(Kind::KeyDown, key));
  hands_.Schedule(HoldFrames(instant), HandEvent::OfKey(Kind::KeyUp, key));
}

void ChaosInput::TapKey(bool instant) {
  const Key key = random_.Pick(KEYS);
  hands_.Schedule(0, HandEvent::OfKey(Kind::KeyDown, key));
  hands_.Schedule(HoldFrames(instant), HandEvent::OfKey(Kind::KeyUp, key));
}

void ChaosInput::TapPointer(Engine::Vec2 at, bool instant) {
  if (hands_.PointerHeld()) {
    return;
  }
  const Engine::Vec2 jitter{random_.Between(-3.0f, 3.0f), random_.Between(-3.0f, 3.0f)};
  hands_.Schedule(0, HandEvent::At(Kind::PointerDown, at));
  hands_.Schedule(HoldFrames(instant), HandEvent::At(Kind::PointerUp, at + jitter));
}

void ChaosInput::Drag(Engine::Vec2 from, Engine::Vec2 to, int frames) {
  if (hands_.PointerHeld()) {
    return;
  }
  hands_.Schedule(0, HandEvent::At(Kind::PointerDown, from));
  for (int step = 1; step <= frames; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(frames);
    hands_.Schedule(step, HandEvent::At(Kind::PointerMove, from + (to - from) * t));
  }
  hands_.Schedule(frames, HandEvent::At(Kind::PointerUp, to));
}

void ChaosInput::Swipe() {
  const Engine::Vec2 from = AnyPoint();
  const float length = random_.Between(40.0f, 700.0f);
  // Mostly along an axis, as a player swipes a piece; sometimes on the slant.
  const int direction = random_.Between(0, 3);
  const float slant = random_.Chance(0.3) ? random_.Between(-0.8f, 0.8f) : random_.Between(-0.1f, 0.1f);
  const Engine::Vec2 along = direction == 0 ? Engine::Vec2{1, slant}
                             : direction == 1 ? Engine::Vec2{-1, slant}
                             : direction == 2 ? Engine::Vec2{slant, 1}
                                              : Engine::Vec2{slant, -1};
  Drag(from, from + along * length, random_.Between(2, 10));
}

void ChaosInput::TurnWheel() {
  const float notches = random_.Chance(0.3) ? random_.Between(-0.5f, 0.5f) : static_cast<float>(random_.Between(-3, 3));
  hands_.Schedule(0, HandEvent::At(Kind::Wheel, {0.0f, notches}));
}

void ChaosInput::TapGamepad(bool instant) {
  const GamepadButton button = random_.Pick(BUTTONS);
  hands_.Schedule(0, HandEvent::OfPad(Kind::PadDown, button));
  hands_.Schedule(HoldFrames(instant), HandEvent::OfPad(Kind::PadUp, button));
}

void ChaosInput::FlickStick() {
  const float angle = random_.Between(0.0f, 6.2831853f);
  const float travel = random_.Between(0.0f, 1.0f);
  hands_.Schedule(0, HandEvent::At(Kind::Stick, {travel * std::cos(angle), travel * std::sin(angle)}));
  hands_.Schedule(random_.Between(2, 50), HandEvent::At(Kind::Stick, {}));
}

void ChaosInput::LeaveWindow(bool instant) {
  hands_.Schedule(0, HandEvent::Of(Kind::FocusLost));
  // Back at once, after a glance at another window, or after a long while away.
  hands_.Schedule(instant ? 0 : random_.Chance(0.2) ? random_.Between(200, 900) : random_.Between(1, 60),
                  HandEvent::Of(Kind::FocusGained));
}

void ChaosInput::Resize() {
  Engine::ScreenSize size = random_.Pick(SCREENS);
  if (random_.Chance(0.3)) {
    size = {random_.Between(640, 2560), random_.Between(600, 1600)};
  }
  hands_.Schedule(0, HandEvent::At(Kind::Resize, {static_cast<float>(size.width), static_cast<float>(size.height)}));
}

void ChaosInput::PressAControl() {
  const std::vector<VisibleControl> controls = ScreenProbe::PressableControls();
  if (controls.empty()) {
    TapPointer(AnyPoint(), false);
    return;
  }
  // The least pressed of a few drawn, so a screen's rarer ways on (a world's icon among 21
  // level signs, the trophy button) are taken too.
  const VisibleControl* control = &random_.Pick(controls);
  for (int draw = 0; draw < 2; ++draw) {
    const VisibleControl& other = random_.Pick(controls);
    if (pressed_[other.name] < pressed_[control->name]) {
      control = &other;
    }
  }
  ++pressed_[control->name];
  log_.Write(frame_, "press " + control->name);
  TapPointer(control->pixels, false);
}

bool ChaosInput::LastLevelOpen() {
  const LevelSave* last = Globals::Instance().GetLevelStats(Globals::LEVELS_COUNT - 1);
  return last != nullptr && last->stars >= 0;
}

void ChaosInput::ChooseLevel(int level) {
  if (!Engine::Runtime::Current().HasScene(GAME_SCENE)) {
    return;
  }
  log_.Write(frame_, "choose-level " + std::to_string(level));
  Globals::Instance().SetLevelIndexToLoad(level);
  Engine::Scenes::Load(GAME_SCENE);
}
