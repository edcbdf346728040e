// The game screen as the player meets it: the real scene built from the shipped content,
// played with keys and the pointer through the headless host at a fixed frame time, with a
// fresh save in a temporary data directory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/PrepareGame.h"
#include "core/Move.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "engine/ui/Label.h"
#include "field/GameField.h"
#include "field/Layers.h"
#include "progress/Globals.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "screen/dialogs/DialogAchievement.h"
#include "tests/progress/DataDirectory.h"

class GameSceneFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;
  // Every tutorial page already seen.
  static constexpr int ALL_PAGES = 31;

  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    Engine::Localization::SetLanguage("en");
    PrepareGame(host_.GetRuntime());
    Globals::Instance().SetTutorialMask(ALL_PAGES);
  }
  ~GameSceneFixture() override {
    Engine::Localization::Reset();
    Globals::SaveLoaded().Clear();
  }

  GameController& Open(int level) {
    Globals::Instance().SetLevelIndexToLoad(level);
    EXPECT_TRUE(host_.GetRuntime().LoadSceneNow(GAME_SCENE));
    host_.Step(FRAME);
    return Controller();
  }

  static GameController& Controller() {
    const auto controllers = Engine::FindAll<GameController>();
    EXPECT_EQ(controllers.size(), 1u);
    return *controllers.front();
  }

  static Engine::Key KeyOf(eMove move) {
    switch (move) {
      case eMove::RIGHT:
        return Engine::Key::Right;
      case eMove::UP:
        return Engine::Key::Up;
      case eMove::LEFT:
        return Engine::Key::Left;
      default:
        return Engine::Key::Down;
    }
  }

  // Presses and releases a key, one frame each.
  void Tap(Engine::Key key) {
    host_.PressKey(key);
    host_.Step(FRAME);
    host_.ReleaseKey(key);
    host_.Step(FRAME);
  }
  void Press(eMove move) { Tap(KeyOf(move)); }

  // A press at from, moved to to over frames, released there.
  void Drag(Engine::Vec2 from, Engine::Vec2 to, int frames = 6) {
    host_.PointerPress(from);
    host_.Step(FRAME);
    for (int i = 1; i < frames; ++i) {
      host_.PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      host_.Step(FRAME);
    }
    host_.PointerRelease(to);
    host_.Step(FRAME);
  }

  // Steps until the field of the current screen accepts a move, or gives up after seconds.
  bool StepUntilIdle(float seconds = 5.0f) {
    for (float waited = 0.0f; waited < seconds; waited += FRAME) {
      if (!Controller().InputBlocked() && Controller().Field().State() == eFieldState::IDLE) {
        return true;
      }
      host_.Step(FRAME);
    }
    return false;
  }

  // Steps for seconds, closing every achievement pop-up with Escape as soon as it takes a
  // press, as a player who reads them quickly would.
  void StepClosingPopUps(float seconds) {
    for (float waited = 0.0f; waited < seconds; waited += FRAME) {
      ClosePopUpIfReady();
      host_.Step(FRAME);
    }
  }
  void ClosePopUpIfReady() {
    const auto controllers = Engine::FindAll<GameController>();
    if (controllers.size() != 1 || controllers.front()->Mode() != GameController::eMode::ACHIEVEMENT) {
      return;
    }
    const Dialog* popUp = controllers.front()->Scene().dialogAchievement;
    if (popUp->ReadyForPress()) {
      host_.PressKey(Engine::Key::Escape);
      host_.Step(FRAME);
      host_.ReleaseKey(Engine::Key::Escape);
    }
  }

  // Steps until the current screen is in mode, or gives up; the seconds it took. Achievement
  // pop-ups on the way are closed, unless they are what is awaited.
  float StepUntilMode(GameController::eMode mode, float seconds = 10.0f) {
    float waited = 0.0f;
    for (; waited < seconds; waited += FRAME) {
      if (Controller().Mode() == mode) {
        return waited;
      }
      if (mode != GameController::eMode::ACHIEVEMENT) {
        ClosePopUpIfReady();
      }
      host_.Step(FRAME);
    }
    ADD_FAILURE() << "mode " << static_cast<int>(mode) << " never came; it is "
                  << static_cast<int>(Controller().Mode());
    return waited;
  }

  // Plays the level's own solution with the arrow keys.
  void Solve() {
    const std::vector<int> solution = Controller().LevelSolution();
    ASSERT_FALSE(solution.empty());
    for (const int move : solution) {
      ASSERT_TRUE(StepUntilIdle());
      Press(static_cast<eMove>(move));
    }
  }

  std::string MovesLabel() const { return Label("Moves Plate/Moves"); }
  std::string MinMovesLabel() const { return Label("Min Plate/MovesMin"); }

  static std::string Label(const std::string& path) {
    Engine::SceneObject* gui = Controller().GetLayers().GUI();
    Engine::SceneObject* label = gui != nullptr ? gui->FindChild("Game GUI/" + path) : nullptr;
    const auto* text = label != nullptr ? label->GetComponent<Engine::Label>() : nullptr;
    return text != nullptr ? text->Text() : "(no label)";
  }

  static int LevelIndex(const GameController& controller) {
    return controller.World() * GameController::LEVELS_PER_WORLD + controller.Level();
  }

  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
};
