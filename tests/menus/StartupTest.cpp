// The game's first scene hands over to the main menu at once, and the advertising stand-in
// is asked about adverts without being made by the question.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "progress/Ads.h"
#include "tests/menus/MenuFixture.h"

namespace {

using StartupTest = MenuFixture;

TEST_F(StartupTest, TheStartUpSceneOpensTheMenuBeforeItsFirstFrameAndItsServiceStays) {
  ASSERT_TRUE(host_.GetRuntime().LoadSceneNow(STARTUP_SCENE));
  host_.Step(FRAME);
  host_.Step(FRAME);
  EXPECT_EQ(host_.GetRuntime().ActiveSceneName(), MENU_SCENE);
  EXPECT_EQ(Engine::FindAll<MenuController>().size(), 1u);
  ASSERT_TRUE(Ads::IsAlive()) << "the advertising service did not survive the change to the menu";
  EXPECT_FALSE(Ads::Instance().TimeForAd());
  EXPECT_GE(Ads::Instance().AdDueAt(), Ads::AD_TIME_IN_SECONDS);
  bool wentOn = false;
  Ads::Instance().Show([&wentOn] { wentOn = true; });
  EXPECT_TRUE(wentOn);
}

TEST_F(StartupTest, AskingWhetherAnAdvertIsDueOutsideTheStartMakesNoServiceAndStaysInTheScene) {
  host_.BuildScene("Level", [] {});
  EXPECT_FALSE(Ads::AdvertDue());
  host_.StepFrames(3, FRAME);
  EXPECT_FALSE(Ads::IsAlive());
  EXPECT_EQ(host_.GetRuntime().ActiveSceneName(), "Level");
}

}  // namespace
