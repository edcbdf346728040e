// Where the player is: the level in play is named in the game's bar, over the pause dialog
// and over the win dialog, in the player's language. Pictures of them are written when asked:
//   PAIRADISE_LEVEL_NAME_PICTURES=<folder> app_tests --gtest_filter='LevelName*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/OffscreenTarget.h"
#include "engine/sdl/Frame.h"
#include "engine/ui/Label.h"
#include "tests/app/GameSceneFixture.h"

namespace {

// Opens levels through the shared game-scene fixture and compares the labels for the level's name
// with the exact text expected. One test goes through a table of languages, reading the labels
// right after opening and then pausing the level; the other solves a level and reads the win
// dialog once it is up. At chosen moments the current frame can also be drawn offscreen and saved.
class LevelNameTest : public GameSceneFixture {
 protected:
  static std::string Text(const Engine::Label* label) { return label != nullptr ? label->Text() : "(no label)"; }
  // An unset or empty variable returns before a target is opened, so ordinary runs need no
  // offscreen rendering. A failed assertion here leaves only this helper; the calling test goes
  // on.
  void Picture(const std::string& name) {
    const char* folder = std::getenv("PAIRADISE_LEVEL_NAME_PICTURES");
    if (folder == nullptr || *folder == '\0') {
      return;
    }
    std::filesystem::create_directories(folder);
    std::string error;
    auto target = Engine::OffscreenTarget::Open(1280, 800, error);
    ASSERT_NE(target, nullptr) << error;
    Engine::DrawFrame(host_.GetRuntime(), target->GetPainter());
    EXPECT_TRUE(target->SavePng(std::string(folder) + "/" + name + ".png", error)) << error;
  }
};

TEST_F(LevelNameTest, TheBarThePauseAndTheWinDialogNameTheWorldAndTheLevel) {
  struct Case {
    const char* language;
    int level;
    const char* bar;
    const char* dialogs;
  };
  // Levels count from zero across the worlds, and the rows fit 21 levels a world: 62 is 2 * 21 +
  // 20, so the third world's level 21.
  const Case cases[] = {
      {"en", 6, "Sunny Meadow\nLevel 7", "Sunny Meadow · Level 7"},
      {"de", 27, "Dämmerstadt\nLevel 7", "Dämmerstadt · Level 7"},
      {"pl", 62, "Nocny brzeg\nPoziom 21", "Nocny brzeg · Poziom 21"},
      {"fr", 21, "Village au crépuscule\nNiveau 1", "Village au crépuscule · Niveau 1"},
  };
  host_.GetRuntime().SetScreenSize({1280, 800});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Engine::Localization::SetLanguage(c.language);
    Globals::Instance().GetLevelStats(c.level)->stars = 0;
    GameController& controller = Open(c.level);
    EXPECT_EQ(Text(controller.Scene().levelName), c.bar);
    EXPECT_EQ(Text(controller.Scene().pauseLevelName), c.dialogs);
    // The dialogs' labels are read before any pause or win, so their text must already be set when
    // the scene opens.
    EXPECT_EQ(Text(controller.Scene().winLevelName), c.dialogs);
    ASSERT_TRUE(StepUntilIdle());
    Picture(std::string("bar_") + c.language);
    Tap(Engine::Key::Escape);
    StepUntilMode(GameController::eMode::PAUSED);
    host_.StepSeconds(0.5f, FRAME);
    Picture(std::string("pause_") + c.language);
  }
}

TEST_F(LevelNameTest, TheWinDialogShowsTheLevelWon) {
  GameController& controller = Open(4);
  Solve();
  StepUntilMode(GameController::eMode::WIN_CHOICE);
  const Engine::Label* label = controller.Scene().winLevelName;
  ASSERT_NE(label, nullptr);
  // The text alone would not prove that the dialog is up, since the label is filled in while still
  // hidden.
  EXPECT_TRUE(label->Object().ActiveInHierarchy());
  EXPECT_EQ(label->Text(), "Sunny Meadow · Level 5");
  Picture("win_en");
}

}  // namespace
