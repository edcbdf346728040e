// The whole game by keys alone, as a player meets it: the start-up, the menu, the level
// selection, a level with its tutorial page and its win, the next level, back through the
// pause dialog to the selection and the menu; and the last level's congratulation on a save
// with every level open. No control is clicked: the focus is moved with the arrows and
// pressed with Enter.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Selectable.h"
#include "menus/LevelButton.h"
#include "menus/LevelsController.h"
#include "menus/MenuController.h"
#include "menus/StartupScene.h"
#include "screen/dialogs/DialogCongrats.h"
#include "screen/dialogs/DialogTutorial.h"
#include "tests/app/GameSceneFixture.h"

namespace {

using Engine::Key;
using Mode = GameController::eMode;

constexpr int LAST_LEVEL = Globals::LEVELS_COUNT - 1;

class WholeGameTest : public GameSceneFixture {
 protected:
  template <class Screen>
  bool StepUntilOn(float seconds = 4.0f) {
    for (float waited = 0.0f; waited < seconds; waited += FRAME) {
      if (!Engine::FindAll<Screen>().empty()) {
        return true;
      }
      host_.Step(FRAME);
    }
    return false;
  }

  // Steps until the game screen of levelIndex shows mode, closing the pop-ups on the way.
  bool StepUntilLevelIn(int levelIndex, Mode mode, float seconds = 4.0f) {
    for (float waited = 0.0f; waited < seconds; waited += FRAME) {
      const auto controllers = Engine::FindAll<GameController>();
      if (controllers.size() == 1 && LevelIndex(*controllers.front()) == levelIndex &&
          controllers.front()->Mode() == mode) {
        return true;
      }
      ClosePopUpIfReady();
      host_.Step(FRAME);
    }
    return false;
  }

  // Steps until the level selection takes presses: its opening fade and the signs' flight
  // are over.
  bool StepUntilLevelsSettle() {
    for (float waited = 0.0f; waited < 4.0f; waited += FRAME) {
      const auto controllers = Engine::FindAll<LevelsController>();
      if (controllers.size() == 1 && controllers.front()->State() == LevelsController::eLevelsState::IDLE) {
        return true;
      }
      host_.Step(FRAME);
    }
    return false;
  }

  // The menu's opening (its buttons popping in) before its first press.
  void StepThroughMenuOpening() { host_.StepSeconds(1.5f, FRAME); }

  static std::string FocusedName() {
    const Engine::Selectable* focused = Engine::FocusNavigator::Current().Focused();
    return focused != nullptr ? focused->Object().Name() : "(nothing)";
  }

  static int FocusedSign() {
    const Engine::Selectable* focused = Engine::FocusNavigator::Current().Focused();
    for (const LevelsController* levels : Engine::FindAll<LevelsController>()) {
      for (const LevelButton* sign : levels->Signs()) {
        if (sign->GetButton() == focused) {
          return sign->Id();
        }
      }
    }
    return -1;
  }

  bool StepUntilReadyForPress(const Dialog& dialog) {
    for (float waited = 0.0f; waited < 4.0f; waited += FRAME) {
      if (dialog.ReadyForPress()) {
        return true;
      }
      host_.Step(FRAME);
    }
    return false;
  }

  // Moves the focus by arrow keys, one tap each.
  void Arrows(std::initializer_list<Key> keys) {
    for (const Key key : keys) {
      Tap(key);
    }
  }

  // Plays the level by its solution and waits for the win dialog's buttons.
  void WinByKeys() {
    Solve();
    StepUntilMode(Mode::WIN_CHOICE);
    ASSERT_EQ(Controller().Mode(), Mode::WIN_CHOICE);
  }
};

TEST_F(WholeGameTest, FromTheStartThroughAWinAndTheNextLevelBackToTheMenuByKeysAlone) {
  Globals::Instance().SetTutorialMask(0);  // a fresh save: the first level shows its page
  ASSERT_TRUE(host_.GetRuntime().LoadSceneNow(STARTUP_SCENE));
  ASSERT_TRUE(StepUntilOn<MenuController>());
  StepThroughMenuOpening();
  EXPECT_EQ(FocusedName(), "Play");
  Tap(Key::Enter);

  ASSERT_TRUE(StepUntilOn<LevelsController>());
  ASSERT_TRUE(StepUntilLevelsSettle());
  EXPECT_EQ(FocusedSign(), 0) << "a fresh save starts on the first level";
  Tap(Key::Enter);

  ASSERT_TRUE(StepUntilLevelIn(0, Mode::TUTORIAL));
  ASSERT_TRUE(StepUntilReadyForPress(*Controller().Scene().dialogTutorial));
  Tap(Key::Enter);
  ASSERT_TRUE(StepUntilLevelIn(0, Mode::PLAYING));
  WinByKeys();
  EXPECT_EQ(FocusedName(), "Next");
  Tap(Key::Enter);

  ASSERT_TRUE(StepUntilLevelIn(1, Mode::PLAYING));
  ASSERT_TRUE(StepUntilIdle());
  Tap(Key::Escape);
  ASSERT_TRUE(StepUntilLevelIn(1, Mode::PAUSED));
  ASSERT_TRUE(StepUntilIdle()) << "the pause dialog takes presses once it is in";
  EXPECT_EQ(FocusedName(), "Continue");
  Arrows({Key::Down, Key::Right});  // under Continue, Replay and Levels side by side
  ASSERT_EQ(FocusedName(), "Levels");
  Tap(Key::Enter);

  ASSERT_TRUE(StepUntilOn<LevelsController>());
  ASSERT_TRUE(StepUntilLevelsSettle());
  EXPECT_EQ(FocusedSign(), 1) << "back on the level played last";
  Tap(Key::Escape);
  ASSERT_TRUE(StepUntilOn<MenuController>());

  EXPECT_EQ(Globals::Instance().GetLevelStats(0)->stars, 3) << "won by its own solution";
  EXPECT_EQ(Globals::Instance().GetLevelStats(1)->stars, 0) << "the next level is open, not won";
  EXPECT_EQ(Globals::Instance().GetLevelStats(2)->stars, -1) << "and the one after it still locked";
}

TEST_F(WholeGameTest, FromTheMenuToTheLastLevelItsCongratulationAndBackByKeysAlone) {
  for (int level = 0; level < LAST_LEVEL; ++level) {
    Globals::Instance().GetLevelStats(level)->stars = 2;
  }
  Globals::Instance().GetLevelStats(LAST_LEVEL)->stars = 0;
  ASSERT_TRUE(host_.GetRuntime().LoadSceneNow(STARTUP_SCENE));
  ASSERT_TRUE(StepUntilOn<MenuController>());
  StepThroughMenuOpening();
  Tap(Key::Enter);

  ASSERT_TRUE(StepUntilOn<LevelsController>());
  ASSERT_TRUE(StepUntilLevelsSettle());
  EXPECT_EQ(FocusedSign(), 0);
  Arrows({Key::Up, Key::Right, Key::Right});  // up to the world above, then along the worlds
  ASSERT_EQ(FocusedName(), "World2");
  Tap(Key::Enter);
  ASSERT_TRUE(StepUntilLevelsSettle());
  ASSERT_EQ(Engine::FindAll<LevelsController>().front()->GameWorld(), 2);
  EXPECT_EQ(FocusedName(), "World2") << "the pressed world keeps the focus";
  // Three rows of seven: down from the world to the last row, then to its end.
  Arrows({Key::Down, Key::Down, Key::Down, Key::Right});
  ASSERT_EQ(FocusedSign(), GameController::LEVELS_PER_WORLD - 1);
  Tap(Key::Enter);

  ASSERT_TRUE(StepUntilLevelIn(LAST_LEVEL, Mode::PLAYING));
  WinByKeys();
  EXPECT_EQ(FocusedName(), "Next");
  Tap(Key::Enter);
  EXPECT_GT(StepUntilMode(Mode::CONGRATULATION), 0.0f);
  ASSERT_TRUE(StepUntilReadyForPress(*Controller().Scene().dialogCongrats));
  Tap(Key::Enter);
  ASSERT_TRUE(StepUntilOn<MenuController>());

  EXPECT_EQ(Globals::Instance().GetLevelStats(LAST_LEVEL)->stars, 3) << "won by its own solution";
  EXPECT_EQ(Globals::Instance().GetLevelStats(LAST_LEVEL - 1)->stars, 2) << "the others as they were";
}

}  // namespace
