// The start-up scene and the main menu from the shipped content on the headless host, with
// a save of the test's making in a temporary data directory. The level selection is a
// stand-in that counts how often it was opened.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "achievements/AchievementComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTree.h"
#include "lib/ui/UiComponents.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "menus/StartupScene.h"
#include "progress/Globals.h"
#include "progress/ProgressComponents.h"
#include "progress/SaveGame.h"
#include "scenery/SceneryComponents.h"
#include "screen/ScreenFrameComponents.h"
#include "tests/progress/DataDirectory.h"

class MenuFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    Lib::UI::RegisterComponents();
    RegisterProgressComponents();
    RegisterAchievementComponents();
    RegisterSceneryComponents();
    RegisterScreenFrameComponents();
    Engine::Prefabs::RegisterAll();
    Engine::Localization::SetLanguage("en");
    Engine::Runtime& runtime = host_.GetRuntime();
    runtime.RegisterScene(STARTUP_SCENE, BuildStartupScene);
    runtime.RegisterScene(MENU_SCENE, BuildMenuScene);
    runtime.RegisterScene(MenuController::LEVELS_SCENE, [this] {
      ++levelsOpened_;
      Engine::SceneObject::Create("Level Selection");
    });
  }
  ~MenuFixture() override {
    Engine::Localization::Reset();
    Globals::SaveLoaded().Clear();
  }

  // The save the run starts from: whatever prepare sets on a fresh record, written to the
  // file, which the game then reads as it would at a start.
  static void StartFromSave(const std::function<void(Globals&)>& prepare) {
    Globals& globals = Globals::Instance();
    prepare(globals);
    ASSERT_TRUE(globals.Save());
    SaveGame::Instance().Load();
  }

  MenuController& OpenMenu() {
    EXPECT_TRUE(host_.GetRuntime().LoadSceneNow(MENU_SCENE));
    host_.Step(FRAME);
    return Menu();
  }

  static MenuController& Menu() {
    const auto menus = Engine::FindAll<MenuController>(true);
    EXPECT_EQ(menus.size(), 1u);
    return *menus.front();
  }

  // The menu once its entrance is over and every control has popped in.
  MenuController& OpenSettledMenu() {
    MenuController& menu = OpenMenu();
    host_.StepSeconds(SETTLED_SECONDS, FRAME);
    return menu;
  }

  void Tap(Engine::Vec2 at) {
    host_.PointerPress(at);
    host_.Step(FRAME);
    host_.PointerRelease(at);
    host_.Step(FRAME);
  }

  // The middle of a control on the screen (the canvas is the screen at this size).
  static Engine::Vec2 CentreOf(const Engine::Component& control) {
    const std::optional<Engine::UiPlace> place = Engine::PlaceOf(control.Object());
    EXPECT_TRUE(place.has_value()) << control.Object().Name();
    if (!place) {
      return {};
    }
    const Engine::Vec2 middle = place->rect.min + place->rect.size * 0.5f;
    const Engine::Vec3 onCanvas = place->toCanvas.Apply({middle.x, middle.y, 0.0f});
    return {onCanvas.x, onCanvas.y};
  }

  void TapControl(const Engine::Component* control) {
    ASSERT_NE(control, nullptr);
    Tap(CentreOf(*control));
  }

  void PressKey(Engine::Key key) {
    host_.PressKey(key);
    host_.Step(FRAME);
    host_.ReleaseKey(key);
    host_.Step(FRAME);
  }

  // Presses and lets go a gamepad button, one frame each.
  void PressButton(Engine::GamepadButton button) {
    host_.PressGamepad(button);
    host_.Step(FRAME);
    host_.ReleaseGamepad(button);
    host_.Step(FRAME);
  }

  // Past the last pop-in (the toggles' slide ends 1.75 s in) with a margin.
  static constexpr float SETTLED_SECONDS = 2.0f;

  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
  int levelsOpened_ = 0;
};
