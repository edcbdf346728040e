// The game screen's dialogs from the shipped templates on a canvas of the headless host,
// with a fresh save in a temporary data directory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "achievements/AchievementComponents.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "lib/ui/UiComponents.h"
#include "progress/Globals.h"
#include "progress/ProgressComponents.h"
#include "screen/dialogs/DialogComponents.h"
#include "tests/progress/DataDirectory.h"

class DialogFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  explicit DialogFixture(Engine::ScreenSize screen = {}) : host_(screen) {}

  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    Lib::UI::RegisterComponents();
    RegisterProgressComponents();
    RegisterAchievementComponents();
    RegisterDialogComponents();
    Engine::Prefabs::RegisterAll();
    Engine::Localization::SetLanguage("en");
    host_.BuildScene("Dialogs", [this] {
      canvas_ = &Engine::SceneObject::Create("Dialogs");
      canvas_->AddComponent<Engine::Canvas>();
    });
    Globals::Instance();
  }
  ~DialogFixture() override {
    Engine::Localization::Reset();
    Globals::SaveLoaded().Clear();
  }

  // The dialog of a template, placed on the canvas (hidden, as the scene holds it).
  template <class T>
  T& Place(const std::string& prefab) {
    Engine::SceneObject* object = Engine::Templates::Instantiate(prefab, canvas_);
    EXPECT_NE(object, nullptr) << prefab;
    T* dialog = object->GetComponent<T>();
    EXPECT_NE(dialog, nullptr) << prefab;
    return *dialog;
  }

  void Press(Engine::Vec2 at = {20.0f, 20.0f}) {
    host_.PointerPress(at);
    host_.Step();
    host_.PointerRelease(at);
    host_.Step();
  }

  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
  Engine::SceneObject* canvas_ = nullptr;
};
