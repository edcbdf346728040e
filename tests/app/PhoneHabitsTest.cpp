// What the game asks of a phone's page while a level is played: the screen stays on for as
// long as the level is up, and a pair and the win buzz the phone, unless the player asked
// for reduced motion.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/page/Page.h"
#include "menus/MenuScene.h"
#include "progress/Settings.h"
#include "screen/Buzz.h"
#include "tests/app/GameSceneFixture.h"

namespace {

class PhonePage : public Engine::Page::Host {
 public:
  bool InBrowser() const override { return true; }
  void Vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
  void KeepScreenOn(bool on) override { screenOn.push_back(on); }
  std::vector<int> buzzes;
  std::vector<bool> screenOn;
};

class PhoneHabitsTest : public GameSceneFixture {
 protected:
  PhonePage& UsePhonePage() {
    auto page = std::make_unique<PhonePage>();
    PhonePage& kept = *page;
    Engine::Page::Use(std::move(page));
    return kept;
  }
  ~PhoneHabitsTest() override {
    Engine::Page::Use(nullptr);
    Settings::Instance().SetReducedMotion(false);
  }
};

TEST_F(PhoneHabitsTest, APairAndTheWinBuzzAndTheScreenStaysOnWhileTheLevelIsUp) {
  struct Case {
    const char* name;
    bool reducedMotion;
  };
  for (const Case& c : {Case{"motion as it comes", false}, Case{"reduced motion", true}}) {
    SCOPED_TRACE(c.name);
    Settings::Instance().SetReducedMotion(c.reducedMotion);
    PhonePage& page = UsePhonePage();
    Open(1);
    EXPECT_EQ(page.screenOn, std::vector<bool>{true});
    Solve();
    StepUntilMode(GameController::eMode::WIN_CHOICE);
    if (c.reducedMotion) {
      EXPECT_TRUE(page.buzzes.empty());
    } else {
      ASSERT_GE(page.buzzes.size(), 2u) << "a pair at least, and the win";
      EXPECT_EQ(page.buzzes.front(), Buzz::PAIR_MILLISECONDS);
      EXPECT_EQ(page.buzzes.back(), Buzz::WIN_MILLISECONDS);
    }
    ASSERT_TRUE(host_.GetRuntime().LoadSceneNow(MENU_SCENE));
    host_.Step(FRAME);
    EXPECT_EQ(page.screenOn, (std::vector<bool>{true, false})) << "the menu lets the screen dim";
  }
}

}  // namespace
