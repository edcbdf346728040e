// A level left in the middle is taken up again at the next start: the game goes away after
// two moves (closed, or its window lost), a new run's main menu offers Continue, and the
// board, the move count and the undo stand as they were. Winning forgets it; a damaged file
// offers nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/PrepareGame.h"
#include "core/Move.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTree.h"
#include "field/FieldSnapshot.h"
#include "field/GameField.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "progress/Globals.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "screen/LevelResume.h"
#include "screen/ResumeKeeper.h"
#include "tests/progress/DataDirectory.h"

namespace {

// Plays the first two moves of a level's solution, takes the game or its focus away, and checks
// the resume file and what the next menu offers. StartRun stands for closing and reopening the
// game: it destroys the host, clears the loaded save and builds a new host over the same temporary
// folder, so the level can only come back through what reached the disk. The helpers drive the
// game with key and pointer events and step frames until it is ready, and boards are compared
// through field snapshots.
constexpr float FRAME = 1.0f / 60.0f;
// The five lowest bits set (31 is 11111 in binary), marking those tutorial pages as seen so that
// they do not hold up the moves.
constexpr int ALL_PAGES = 31;
// Level 10 of the meadow: four moves to win.
constexpr int LEVEL = 10;

class ResumeFlowTest : public ::testing::Test {
 protected:
  ResumeFlowTest() { StartRun(); }
  // The host is destroyed first, because closing can still write the level in play; the temporary
  // folder, a member, outlives this body.
  ~ResumeFlowTest() override {
    host_.reset();
    Engine::Localization::Reset();
    Globals::SaveLoaded().Clear();
  }

  // A new run of the game on the same data folder; the run before ends as a closed game does.
  void StartRun() {
    // The old host must go before the save is cleared, so that the closing game still has its own
    // progress loaded. Leaving it to emplace would destroy it only after the clear.
    host_.reset();
    Globals::SaveLoaded().Clear();
    host_.emplace();
    EXPECT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    // Captions are compared as English text, so each run sets the language itself.
    Engine::Localization::SetLanguage("en");
    PrepareGame(host_->GetRuntime());
    Globals::Instance().SetTutorialMask(ALL_PAGES);
  }

  // Looked up anew on each call, since loading a scene or starting a run replaces the controller;
  // null while no game screen is loaded.
  static GameController* Game() {
    const auto controllers = Engine::FindAll<GameController>();
    return controllers.empty() ? nullptr : controllers.front();
  }
  GameController& Open(int level) {
    Globals::Instance().GetLevelStats(level)->stars = 0;
    Globals::Instance().SetLevelIndexToLoad(level);
    // Saved to disk because StartRun drops the loaded progress, and the next run must find this
    // level's stars there.
    EXPECT_TRUE(Globals::Instance().Save()) << "the level is open in the next run too";
    EXPECT_TRUE(host_->GetRuntime().LoadSceneNow(GAME_SCENE));
    host_->Step(FRAME);
    return *Game();
  }
  bool StepUntilMode(GameController::eMode mode) {
    // Five seconds of game time, about 300 frames, bounds the wait. The mode is tested before each
    // step, so a mode already reached costs no frame.
    for (float waited = 0.0f; waited < 5.0f; waited += FRAME) {
      if (Game() != nullptr && Game()->Mode() == mode) {
        return true;
      }
      host_->Step(FRAME);
    }
    return false;
  }
  bool StepUntilIdle() {
    for (float waited = 0.0f; waited < 5.0f; waited += FRAME) {
      GameController* game = Game();
      // Both conditions are needed: the field can be idle while input is still blocked. A missing
      // controller just means waiting on, which lets Continue call this across a scene change.
      if (game != nullptr && !game->InputBlocked() && game->Field().State() == eFieldState::IDLE) {
        return true;
      }
      host_->Step(FRAME);
    }
    return false;
  }
  void Press(Engine::Key key) {
    host_->PressKey(key);
    // A frame runs with the key down and another after its release, so the game sees both changes.
    host_->Step(FRAME);
    host_->ReleaseKey(key);
    host_->Step(FRAME);
  }
  // Indexed by the move numbers of LevelSolution, so the order matters: 0 is right, 1 up, 2 left
  // and 3 down.
  static constexpr Engine::Key KEYS[] = {Engine::Key::Right, Engine::Key::Up, Engine::Key::Left, Engine::Key::Down};
  // Waits for idle on both sides, so it does not suit the winning move, after which the test waits
  // for the won mode instead.
  void Play(int move) {
    ASSERT_TRUE(StepUntilIdle());
    Press(KEYS[move]);
    ASSERT_TRUE(StepUntilIdle());
  }
  // The level's first two moves of its solution, and the board they lead to.
  FieldSnapshot PlayTwoMoves() {
    GameController& game = Open(LEVEL);
    const std::vector<int> solution = game.LevelSolution();
    // A third move must remain, or the two played here would already win the level.
    EXPECT_GE(solution.size(), 3u);
    Play(solution[0]);
    Play(solution[1]);
    EXPECT_EQ(Game()->GetLevelStats().Moves(), 2);
    return Game()->Field().Snapshot();
  }

  MenuController& OpenMenu() {
    EXPECT_TRUE(host_->GetRuntime().LoadSceneNow(MENU_SCENE));
    // Time for the menu's entrance before its buttons are looked at or pressed.
    host_->StepSeconds(2.0f, FRAME);
    return *Engine::FindAll<MenuController>().front();
  }
  void Click(const Engine::Component& control) {
    // A control without a place on a canvas has no point to press, so the click fails here.
    const std::optional<Engine::UiPlace> place = Engine::PlaceOf(control.Object());
    ASSERT_TRUE(place.has_value());
    const Engine::Vec2 at = Engine::CanvasBounds(*place).Center();
    host_->PointerPress(at);
    host_->Step(FRAME);
    host_->PointerRelease(at);
    host_->Step(FRAME);
  }
  // Continue pressed on the menu; the game screen it opens, once in play.
  GameController* Continue() {
    MenuController& menu = OpenMenu();
    Engine::Button* button = menu.Parts().continueButton;
    EXPECT_TRUE(button != nullptr && button->Object().ActiveInHierarchy()) << "Continue is offered";
    // The expectation above only records the failure; this return keeps a null or hidden button
    // from being clicked, and callers must check for null.
    if (button == nullptr || !button->Object().ActiveInHierarchy()) {
      return nullptr;
    }
    Click(*button);
    // The menu fades out before the game screen opens, so the fade and a small margin are stepped
    // first.
    host_->StepSeconds(MenuController::FADE_TIME + 0.1f, FRAME);
    EXPECT_TRUE(StepUntilIdle());
    return Game();
  }
  std::string MovesLabel() {
    const Engine::Label* label = Game()->Scene().moves;
    return label != nullptr ? label->Text() : "(no label)";
  }
  // Loads the menu scene as a side effect, replacing whatever screen was up. A missing button
  // counts as not offered.
  bool ContinueOffered() {
    const Engine::Button* button = OpenMenu().Parts().continueButton;
    return button != nullptr && button->Object().ActiveInHierarchy();
  }

  // Declared before the host so that it is destroyed after it; the folder must still be there when
  // a closing game writes to it.
  SaveTest::TemporaryDataDirectory dir_;
  std::optional<Engine::HeadlessHost> host_;
};

void ExpectSameBoard(const FieldSnapshot& a, const FieldSnapshot& b) {
  EXPECT_EQ(a.tops, b.tops);
  EXPECT_EQ(a.itemTypes, b.itemTypes);
  EXPECT_EQ(a.moves, b.moves);
}

TEST_F(ResumeFlowTest, ClosedAfterTwoMovesTheNextStartContinuesOnTheSameBoardWithItsUndo) {
  const FieldSnapshot before = PlayTwoMoves();
  StartRun();
  EXPECT_TRUE(dir_.Exists(LevelResume::FILE_NAME)) << "kept when the game closed";
  MenuController& menu = OpenMenu();
  const Engine::Label* caption = menu.Parts().continueCaption;
  ASSERT_NE(caption, nullptr);
  // The caption counts levels from one, so index 10 reads as Level 11.
  EXPECT_EQ(caption->Text(), "Continue\nSunny Meadow · Level 11");
  GameController* game = Continue();
  ASSERT_NE(game, nullptr);
  // World and level combine into the index used to open the level: world 0 and level 10 give 10.
  EXPECT_EQ(game->World() * GameController::LEVELS_PER_WORLD + game->Level(), LEVEL);
  ExpectSameBoard(game->Field().Snapshot(), before);
  EXPECT_EQ(MovesLabel(), "2");
  // The undo history came along: two moves can be taken back, to the level's start.
  Press(Engine::Key::Z);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(MovesLabel(), "1");
  Press(Engine::Key::Z);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(MovesLabel(), "0");
}

TEST_F(ResumeFlowTest, AWindowLostInTheMiddleKeepsTheLevelAtOnce) {
  const FieldSnapshot before = PlayTwoMoves();
  host_->LoseFocus();
  host_->Step(FRAME);
  EXPECT_TRUE(dir_.Exists(LevelResume::FILE_NAME)) << "written while the game still runs";
  const std::optional<LevelResume> kept = ResumeFile::Read();
  ASSERT_TRUE(kept.has_value());
  ExpectSameBoard(kept->position, before);
  // One history entry for each of the two moves, which is what undo needs after a resume.
  EXPECT_EQ(kept->history.size(), 2u);
}

TEST_F(ResumeFlowTest, WhatEndsTheLevelForgetsIt) {
  struct Case {
    const char* name;
    Engine::Key key;  // Count: win it
  };
  const Case cases[] = {{"a restart", Engine::Key::R}, {"a win", Engine::Key::Count}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayTwoMoves();
    host_->LoseFocus();
    host_->Step(FRAME);
    host_->GainFocus();
    // Without the file here, its absence at the end would prove nothing.
    ASSERT_TRUE(dir_.Exists(LevelResume::FILE_NAME));
    // Back from the pause the focus loss opened.
    ASSERT_TRUE(StepUntilMode(GameController::eMode::PAUSED));
    host_->StepSeconds(0.5f, FRAME);
    Press(Engine::Key::Escape);
    ASSERT_TRUE(StepUntilMode(GameController::eMode::PLAYING));
    ASSERT_TRUE(StepUntilIdle());
    if (c.key == Engine::Key::Count) {
      const std::vector<int> solution = Game()->LevelSolution();
      // Moves 0 and 1 are already played and the last is left for below. With four moves, only
      // index 2 is played here and index 3 wins.
      for (std::size_t i = 2; i + 1 < solution.size(); ++i) {
        Play(solution[i]);
      }
      ASSERT_TRUE(StepUntilIdle());
      Press(KEYS[solution.back()]);
      ASSERT_TRUE(StepUntilMode(GameController::eMode::WON));
    } else {
      Press(c.key);
    }
    EXPECT_FALSE(dir_.Exists(LevelResume::FILE_NAME));
    StartRun();
    // Checked in a new run as well, because closing the old one could have written the level
    // again.
    EXPECT_FALSE(ContinueOffered());
  }
}

TEST_F(ResumeFlowTest, ALevelAtItsStartIsNotKept) {
  Open(LEVEL);
  ASSERT_TRUE(StepUntilIdle());
  StartRun();
  EXPECT_FALSE(dir_.Exists(LevelResume::FILE_NAME)) << "no move made";
  EXPECT_FALSE(ContinueOffered());
}

TEST_F(ResumeFlowTest, ADamagedFileOffersNothingAndIsKeptAside) {
  // Written after the run has started, so the damaged file is met when ContinueOffered opens the
  // menu. The bytes must then turn up under the name ending in .bad.
  dir_.Write(LevelResume::FILE_NAME, {'n', 'o', 't'});
  EXPECT_FALSE(ContinueOffered());
  EXPECT_TRUE(dir_.Exists(std::string(LevelResume::FILE_NAME) + ".bad"));
}

}  // namespace
