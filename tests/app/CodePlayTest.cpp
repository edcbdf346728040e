// A level opened from a code on the game screen, played by keys through the headless host: the
// board is the code's, the minimum the solver's, a win touches neither the save's levels nor
// daily.json, and "Next" leads back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "app/CodeLevel.h"
#include "core/codes/LevelCode.h"
#include "progress/DailyFile.h"
#include "progress/SaveGame.h"
#include "screen/dialogs/Dialog.h"
#include "tests/app/GameSceneFixture.h"
#include "tests/core/BoardPicture.h"

namespace {

using Mode = GameController::eMode;

constexpr float AFTER_LEAVING = Dialog::POP_TIME + GameController::FADE_TIME + 0.1f;

class CodePlayTest : public GameSceneFixture {};

TEST_F(CodePlayTest, ACodesLevelIsProvenPlayedByKeysAndNextGoesToTheMenu) {
  // Two fruits a wall apart, won in two moves at the least, in the town.
  const std::string code = LevelCode::Encode(1, BoardPicture::Level({"a. #. a.", ".. .. .."}));
  ASSERT_EQ(ChooseCodeLevel(code), "");
  const int lastLevel = Globals::Instance().LastLoadedLevel();
  EXPECT_TRUE(host_.GetRuntime().LoadSceneNow(GAME_SCENE));
  host_.Step(FRAME);
  GameController& controller = Controller();
  EXPECT_EQ(controller.Source(), LevelSource::Code(code));
  EXPECT_EQ(controller.World(), 1);
  EXPECT_EQ(controller.LevelSolution().size(), 2u);
  EXPECT_EQ(MinMovesLabel(), "2");
  EXPECT_EQ(controller.Scene().winLevelName->Text(), Engine::Localization::Text("world.1") + " · A shared level");

  Solve();
  StepUntilMode(Mode::WIN_CHOICE);
  DailyFile::Instance().Load();
  EXPECT_TRUE(DailyFile::Instance().Record().days.empty());
  EXPECT_EQ(DailyFile::Instance().Record().endless.highest, 0);
  SaveGame::Instance().Load();
  EXPECT_EQ(Globals::Instance().LastLoadedLevel(), lastLevel);

  Tap(Engine::Key::Enter);
  host_.StepSeconds(AFTER_LEAVING);
  EXPECT_EQ(host_.GetRuntime().ActiveSceneName(), "Menu");
  EXPECT_EQ(Globals::Instance().LevelSourceToLoad(), LevelSource::Shipped(lastLevel));
}

TEST_F(CodePlayTest, ACodeThatCannotBePlayedChangesNothing) {
  EXPECT_EQ(ChooseCodeLevel("EhBEBEmLKw"),
            "This code is damaged (the code's checksum does not match: a character is wrong, missing or extra)");
  EXPECT_EQ(Globals::Instance().LevelSourceToLoad(), LevelSource::Shipped(0));
}

}  // namespace
