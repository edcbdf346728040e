// The level selection as the player meets it: the real scene built from the shipped
// content in the headless host, with the game scene it starts and a stand-in for the menu,
// a save in a temporary data directory, and presses by pointer, key and gamepad.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "achievements/AchievementManager.h"
#include "app/GameComponents.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTree.h"
#include "menus/LevelButton.h"
#include "menus/LevelsController.h"
#include "menus/LevelsScene.h"
#include "menus/MenuScene.h"
#include "menus/WorldIcon.h"
#include "progress/Globals.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "tests/progress/DataDirectory.h"

class LevelsFixture : public ::testing::Test {
 public:
  static constexpr float FRAME = 1.0f / 60.0f;
  static constexpr int PER_WORLD = LevelsController::LEVELS_PER_WORLD;

  LevelsFixture() { StartRun(); }
  ~LevelsFixture() override {
    host_.reset();
    Engine::Localization::Reset();
    Globals::SaveLoaded().Clear();
  }

  // A new run of the game on the same data directory, as after a restart.
  void StartRun() {
    host_.reset();
    Globals::SaveLoaded().Clear();
    host_.emplace();
    EXPECT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    RegisterGameComponents();
    Engine::Prefabs::RegisterAll();
    // The game screen counts restarts and play time in the run's achievements.
    AchievementManager::Install();
    Engine::Localization::SetLanguage("en");
    Engine::Runtime& runtime = host_->GetRuntime();
    runtime.RegisterScene(LEVELS_SCENE, BuildLevelsScene);
    runtime.RegisterScene(GAME_SCENE, BuildGameScene);
    menuLoads_ = 0;
    runtime.RegisterScene(MENU_SCENE, [this] {
      ++menuLoads_;
      Engine::SceneObject::Create("Menu stand-in");
    });
    Globals::Instance();
  }

  // The stars of consecutive levels from first on, in the record in memory.
  static void SetStars(int first, const std::vector<int>& stars) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
      Globals::Instance().GetLevelStats(first + static_cast<int>(i))->stars = stars[i];
    }
  }
  // Every level of the worlds before world open, and world's first level.
  static void OpenWorldsUpTo(int world) {
    for (int level = 0; level <= world * PER_WORLD; ++level) {
      Globals::Instance().GetLevelStats(level)->stars = level < world * PER_WORLD ? 2 : 0;
    }
  }

  LevelsController& Open() {
    EXPECT_TRUE(host_->GetRuntime().LoadSceneNow(LEVELS_SCENE));
    host_->Step(FRAME);
    return Controller();
  }
  // Opened, with the signs home and the opening fade over.
  LevelsController& OpenAndSettle() {
    LevelsController& controller = Open();
    host_->StepSeconds(LevelsController::TRANSITION_TIME + FRAME);
    EXPECT_EQ(controller.State(), LevelsController::eLevelsState::IDLE);
    return controller;
  }

  static LevelsController& Controller() {
    const auto controllers = Engine::FindAll<LevelsController>();
    EXPECT_EQ(controllers.size(), 1u);
    return *controllers.front();
  }
  static bool InLevels() { return !Engine::FindAll<LevelsController>().empty(); }
  static GameController* Game() {
    const auto controllers = Engine::FindAll<GameController>();
    return controllers.empty() ? nullptr : controllers.front();
  }

  static LevelButton& Sign(int id) {
    for (LevelButton* sign : Controller().Signs()) {
      if (sign->Id() == id) {
        return *sign;
      }
    }
    ADD_FAILURE() << "no sign " << id;
    return *Controller().Signs().front();
  }
  static WorldIcon& Icon(int world) {
    const auto icons = Engine::FindAll<WorldIcon>(true);
    for (WorldIcon* icon : icons) {
      if (icon->Object().Name() == "World" + std::to_string(world)) {
        return *icon;
      }
    }
    ADD_FAILURE() << "no icon of world " << world;
    return *icons.front();
  }
  static Engine::SceneObject& Overlay() {
    const auto groups = Engine::FindAll<Engine::CanvasGroup>(true);
    for (Engine::CanvasGroup* group : groups) {
      if (group->Object().Name() == "Black Overlay") {
        return group->Object();
      }
    }
    ADD_FAILURE() << "no black overlay";
    return groups.front()->Object();
  }
  static Engine::Button& BackButton() {
    const auto buttons = Engine::FindAll<Engine::Button>();
    for (Engine::Button* button : buttons) {
      if (button->Object().Name() == "Back") {
        return *button;
      }
    }
    ADD_FAILURE() << "no back button";
    return *buttons.front();
  }

  // Where a control is on the screen now (the canvas is at scale 1 on the host's screen).
  static Engine::Vec2 CentreOf(const Engine::SceneObject& object) {
    const std::optional<Engine::UiPlace> place = Engine::PlaceOf(object);
    EXPECT_TRUE(place.has_value()) << object.Name();
    return place ? Engine::CanvasBounds(*place).Center() : Engine::Vec2{};
  }

  void Click(const Engine::SceneObject& object) {
    const Engine::Vec2 at = CentreOf(object);
    host_->PointerPress(at);
    host_->Step(FRAME);
    host_->PointerRelease(at);
    host_->Step(FRAME);
  }
  void Tap(Engine::Key key) {
    host_->PressKey(key);
    host_->Step(FRAME);
    host_->ReleaseKey(key);
    host_->Step(FRAME);
  }
  void Pad(Engine::GamepadButton button) {
    host_->PressGamepad(button);
    host_->Step(FRAME);
    host_->ReleaseGamepad(button);
    host_->Step(FRAME);
  }

  static Engine::Selectable* Focused() { return Engine::FocusNavigator::Current().Focused(); }

  Engine::HeadlessHost& Host() { return *host_; }

  SaveTest::TemporaryDataDirectory dir_;
  std::optional<Engine::HeadlessHost> host_;
  int menuLoads_ = 0;
};
