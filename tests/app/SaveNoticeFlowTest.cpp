// A win whose save fails: the player is told while the win dialog shows, the dialog still
// takes its buttons, and the next win that is saved says so.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "engine/files/Files.h"
#include "progress/Notice.h"
#include "tests/app/GameSceneFixture.h"

namespace {

using Mode = GameController::eMode;

class SaveNoticeFlowTest : public GameSceneFixture {
 protected:
  ~SaveNoticeFlowTest() override { Engine::Files::SetBeforeRenameHook({}); }

  void WinAndChoose(int level) {
    Open(level);
    Solve();
    StepUntilMode(Mode::WIN_CHOICE);
  }
  // What the notice says within the next seconds, or "" when it says nothing.
  std::string NoticeWithin(float seconds) {
    for (float waited = 0.0f; waited < seconds; waited += FRAME) {
      if (Notice::IsAlive() && !Notice::Instance().Text().empty()) {
        return Notice::Instance().Text();
      }
      StepClosingPopUps(FRAME);
    }
    return {};
  }
};

TEST_F(SaveNoticeFlowTest, AWinThatCannotBeSavedIsToldAndTheNextSavedWinToo) {
  Engine::Files::SetBeforeRenameHook([](const std::string&) {
    errno = ENOSPC;
    return false;
  });
  WinAndChoose(1);
  EXPECT_EQ(NoticeWithin(1.0f), "Progress could not be saved: the disk is full");
  EXPECT_EQ(Controller().Mode(), Mode::WIN_CHOICE);
  Controller().OnWinButton("Next");
  host_.StepSeconds(GameController::FADE_TIME + 0.2f);
  EXPECT_EQ(Controller().Level(), 2) << "the notice took no press from the win dialog";

  // Once the first notice is over, more failed saves say nothing more.
  host_.StepSeconds(2.0f * Notice::FADE_SECONDS + Notice::SHOW_SECONDS);
  Solve();
  StepUntilMode(Mode::WIN_CHOICE);
  EXPECT_EQ(NoticeWithin(1.0f), "");

  Engine::Files::SetBeforeRenameHook({});
  WinAndChoose(3);
  EXPECT_EQ(NoticeWithin(1.0f), "Progress saved again");
  EXPECT_EQ(SaveGame::Instance().Trouble(), eSaveTrouble::NONE);
}

}  // namespace
