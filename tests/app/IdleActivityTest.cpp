// What the game's screens tell the window loop while the player does nothing: the menu
// only drifts (the title's wobble) between the Play button's bounces, so the loop may draw
// it a few times a second; a level at rest needs its frames stepped (the pieces roll the
// chance of a blink every frame) but never reports itself at rest.
#include <gtest/gtest.h>

#include <set>

#include "app/PrepareGame.h"
#include "engine/core/Activity.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "field/GameField.h"
#include "menus/MenuScene.h"
#include "progress/Globals.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "tests/progress/DataDirectory.h"

namespace {

using Kind = Engine::Activity::Kind;

constexpr float FRAME = 1.0f / 60.0f;

class IdleActivityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    PrepareGame(host_.GetRuntime());
    Globals::Instance().SetTutorialMask((1 << GameController::TUTORIAL_PAGES) - 1);
  }
  ~IdleActivityTest() override { Globals::SaveLoaded().Clear(); }

  // The kinds reported over that many seconds of frames.
  std::set<Kind> KindsOver(float seconds) {
    std::set<Kind> kinds;
    for (float passed = 0.0f; passed < seconds; passed += FRAME) {
      host_.Step(FRAME);
      kinds.insert(host_.GetRuntime().NextActivity().GetKind());
    }
    return kinds;
  }

  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
};

TEST_F(IdleActivityTest, TheIdleMenuDriftsBetweenItsBounces) {
  ASSERT_TRUE(host_.GetRuntime().LoadSceneNow(MENU_SCENE));
  host_.StepSeconds(5.0f, FRAME);  // the entrance
  const std::set<Kind> kinds = KindsOver(12.0f);
  EXPECT_TRUE(kinds.contains(Kind::DRIFTING));
  EXPECT_FALSE(kinds.contains(Kind::TICKING));
}

TEST_F(IdleActivityTest, ALevelAtRestKeepsItsFramesButDrawsLittle) {
  Globals::Instance().SetLevelIndexToLoad(61);
  ASSERT_TRUE(host_.GetRuntime().LoadSceneNow(GAME_SCENE));
  host_.Step(FRAME);
  GameController& controller = *Engine::FindAll<GameController>().front();
  for (int frame = 0; frame < 600 && (controller.Field().State() != eFieldState::IDLE || controller.InputBlocked());
       ++frame) {
    host_.Step(FRAME);
  }
  ASSERT_EQ(controller.Field().State(), eFieldState::IDLE);
  host_.StepSeconds(2.0f, FRAME);
  const std::set<Kind> kinds = KindsOver(10.0f);
  EXPECT_TRUE(kinds.contains(Kind::TICKING));
  EXPECT_FALSE(kinds.contains(Kind::RESTING));
  EXPECT_FALSE(kinds.contains(Kind::DRIFTING));
}

}  // namespace
