// The puzzle of the day and the endless road on the game screen, played by keys through the
// headless host: a win goes into daily.json (never the save's level table or the
// achievements), "Next" leads a daily back to the menu and the road to its next number, a
// loss plays the same board again, and what cannot be played is refused before the screen.
#include <gtest/gtest.h>

#include <string>

#include "achievements/AchievementManager.h"
#include "app/StartLevel.h"
#include "core/generator/ProvenLevels.h"
#include "engine/core/LocalDay.h"
#include "progress/DailyFile.h"
#include "progress/SaveGame.h"
#include "screen/LevelResume.h"
#include "screen/dialogs/Dialog.h"
#include "tests/app/GameSceneFixture.h"

namespace {

using Mode = GameController::eMode;
using Achievements = AchievementManager;
using Engine::Key;

// The win dialog's pop-out, then the fade, and 0.1 s to spare so that the next scene is there when
// a test looks.
constexpr float AFTER_LEAVING = Dialog::POP_TIME + GameController::FADE_TIME + 0.1f;
// The expected texts below are written for this day: 2027-01-04 is refused as tomorrow only
// because today is pinned here.
const CalendarDay TODAY{2027, 1, 3};

class DailyPlayTest : public GameSceneFixture {
 protected:
  DailyPlayTest() { Engine::LocalDay::SetToday(Engine::LocalDay::Date{TODAY.year, TODAY.month, TODAY.day}); }
  // The pinned day is global, so it is taken back before another test can run under it.
  ~DailyPlayTest() override { Engine::LocalDay::SetToday(std::nullopt); }

  // Opens whatever level source Globals holds, so a Choose call or SetLevelSourceToLoad has to
  // come first. The frame stepped here lets the new scene run before a test uses its controller.
  GameController& OpenChosen() {
    // An expectation, because GoogleTest's fatal assertions cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(host_.GetRuntime().LoadSceneNow(GAME_SCENE));
    host_.Step(FRAME);
    return Controller();
  }

  void SolveToTheWinChoice() {
    Solve();
    StepUntilMode(Mode::WIN_CHOICE);
  }

  // What the next run reads from daily.json.
  static DailyRecord OnDisk() {
    // Loaded again first, so that a test compares what was written to disk and not what the game
    // still holds in memory.
    DailyFile::Instance().Load();
    return DailyFile::Instance().Record();
  }

  static std::string WorldName(int world) { return Engine::Localization::Text("world." + std::to_string(world)); }

  std::string ActiveScene() { return host_.GetRuntime().ActiveSceneName(); }
};

TEST_F(DailyPlayTest, TodaysPuzzleWonByKeysKeepsItsStarsAndAStreakOfOneAndNextGoesToTheMenu) {
  // An empty day means today, and an empty answer means that nothing was refused.
  ASSERT_EQ(ChooseDaily(""), "");
  // The test makes the day's level itself and expects the screen to show the same one, so making a
  // level must be repeatable for a given day.
  const ProvenLevel made = ProvenLevels::Daily(TODAY);
  GameController& controller = OpenChosen();
  EXPECT_EQ(controller.Source(), LevelSource::Daily(TODAY));
  EXPECT_EQ(controller.World(), made.world);
  EXPECT_EQ(controller.LevelSolution(), made.record.solution);
  EXPECT_EQ(MinMovesLabel(), std::to_string(made.record.moves));
  const std::string world = WorldName(made.world);
  EXPECT_EQ(controller.Scene().levelName->Text(), world + "\nDaily 2027-01-03");
  EXPECT_EQ(controller.Scene().winLevelName->Text(), world + " · Daily 2027-01-03");
  // Noted before the win, to show afterwards that the win did not move it.
  const int lastLevel = Globals::Instance().LastLoadedLevel();

  SolveToTheWinChoice();
  const DailyRecord record = OnDisk();
  // Playing the solver's own solution takes the minimum of moves, hence three stars.
  EXPECT_EQ(record.Daily(TODAY), (DailyResult{3, made.record.moves}));
  EXPECT_EQ(record.CurrentStreak(TODAY), 1);
  EXPECT_EQ(record.streak.best, 1);
  EXPECT_EQ(record.endless.highest, 0);
  // The shipped levels and the achievements know nothing of it.
  SaveGame::Instance().Load();
  // The win gave this shipped level no stars: it still reads -1.
  EXPECT_EQ(Globals::Instance().GetLevelStats(1)->stars, -1);
  EXPECT_EQ(Globals::Instance().LastLoadedLevel(), lastLevel);
  EXPECT_EQ(Achievements::Instance().GetPropertyValue(Achievements::PROPERTY_PLAY_30MIN), 0.0f);
  EXPECT_EQ(Achievements::Instance().GetPropertyValue(Achievements::PROPERTY_PERFECT_1), 0.0f);
  EXPECT_EQ(Achievements::Instance().GetNewAchievementsCount(), 0);

  // Enter presses "Next", the control that goes on when the win dialog opens.
  Tap(Key::Enter);
  host_.StepSeconds(AFTER_LEAVING);
  EXPECT_EQ(ActiveScene(), "Menu");
  EXPECT_EQ(Globals::Instance().LevelSourceToLoad(), LevelSource::Shipped(lastLevel));
}

TEST_F(DailyPlayTest, AnEndlessWinOpensTheNextNumberAndNextPlaysIt) {
  ASSERT_EQ(ChooseEndless(1), "");
  GameController& controller = OpenChosen();
  EXPECT_EQ(controller.Source(), LevelSource::Endless(1));
  EXPECT_EQ(controller.Scene().pauseLevelName->Text(),
            WorldName(ProvenLevels::Endless(1)->world) + " · Endless 1");
  SolveToTheWinChoice();
  const DailyRecord record = OnDisk();
  EXPECT_EQ(record.endless.highest, 1);
  EXPECT_EQ(record.EndlessStars(1), 3);
  EXPECT_TRUE(record.days.empty());

  Tap(Key::Enter);
  host_.StepSeconds(AFTER_LEAVING);
  // The controller is asked for again instead of using the reference taken before the level
  // changed.
  EXPECT_EQ(Controller().Source(), LevelSource::Endless(2));
  EXPECT_EQ(Controller().LevelSolution(), ProvenLevels::Endless(2)->record.solution);
  // Winning 1 has opened 2, which is refused on a fresh road in the last test.
  EXPECT_EQ(ChooseEndless(2), "");
}

TEST_F(DailyPlayTest, ALossPlaysTheSameBoardAgain) {
  // A past day rather than today, so a replay that fell back to today's puzzle would show.
  ASSERT_EQ(ChooseDaily("2026-12-27"), "");
  // A copy, so it can still be compared once the board has been set up again.
  const std::vector<int> solution = OpenChosen().LevelSolution();
  ASSERT_TRUE(StepUntilIdle());
  // The loss is reported to the controller directly, so no losing moves have to be found for this
  // board.
  Controller().OnLost();
  host_.StepSeconds(GameController::FADE_TIME + 0.1f);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Controller().Source(), LevelSource::Daily(*CalendarDay::Parse("2026-12-27")));
  EXPECT_EQ(Controller().LevelSolution(), solution);
  // A loss leaves no result for the day.
  EXPECT_TRUE(OnDisk().days.empty());
}

// The file names a shipped level to take up again; a generated one is not kept there, and
// starting one forgets a shipped level left in the middle, as starting any other level does.
TEST_F(DailyPlayTest, ADailyLeftInTheMiddleIsNotKeptToTakeUpAgain) {
  // One move into a shipped level gives the game something to take up again before the daily is
  // chosen.
  Open(1);
  ASSERT_TRUE(StepUntilIdle());
  Press(static_cast<eMove>(Controller().LevelSolution().front()));
  ASSERT_TRUE(StepUntilIdle());
  ASSERT_EQ(ChooseDaily(""), "");
  OpenChosen();
  EXPECT_FALSE(dir_.Exists(LevelResume::FILE_NAME)) << "the shipped level left is forgotten";
  ASSERT_TRUE(StepUntilIdle());
  Press(static_cast<eMove>(Controller().LevelSolution().front()));
  ASSERT_TRUE(StepUntilIdle());
  // The window lost, where a shipped level in the middle is kept.
  host_.LoseFocus();
  // Gives the game a frame to react to the lost focus before the file is looked for.
  host_.Step(FRAME);
  EXPECT_FALSE(dir_.Exists(LevelResume::FILE_NAME));
}

TEST_F(DailyPlayTest, NeitherAnInPlayEventNorARestartOfAGeneratedLevelFeedsTheAchievements) {
  // The shipped row is the counter-check: the same event and restart count 1 there, so the zeros
  // of the other rows cannot come from calls that count for nothing anywhere.
  const struct {
    const char* name;
    LevelSource source;
    float counted;
  } cases[] = {
      {"a daily", LevelSource::Daily(TODAY), 0.0f},
      {"an endless level", LevelSource::Endless(1), 0.0f},
      {"a shipped level, for comparison", LevelSource::Shipped(1), 1.0f},
  };
  Achievements& achievements = Achievements::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only this property is reset for each row. The restart count carries over, so the shipped
    // row, which raises it to 1, has to stay last.
    achievements.ResetProperty(Achievements::PROPERTY_DIRTY);
    Globals::Instance().SetLevelSourceToLoad(c.source);
    OpenChosen();
    ASSERT_TRUE(StepUntilIdle());
    // The event is handed straight to the board's listener side, so the level needs no mud in it.
    Controller().Field().SetAchievement(IBoardListener::ACHIEVEMENT_MUD);
    EXPECT_EQ(achievements.GetPropertyValue(Achievements::PROPERTY_DIRTY), c.counted);
    Controller().OnGuiRestart();
    EXPECT_EQ(achievements.GetPropertyValue(Achievements::PROPERTY_RESTART_10), c.counted);
    host_.StepSeconds(GameController::FADE_TIME + 0.1f);
    EXPECT_EQ(Controller().Source(), c.source) << "a restart plays the same board";
  }
}

TEST_F(DailyPlayTest, WhatCannotBePlayedIsRefusedAndChangesNothing) {
  // The Choose calls run while this table is built, so all of them are over before the first row
  // is compared.
  const struct {
    const char* name;
    std::string problem;
    const char* expected;
  } cases[] = {
      {"tomorrow", ChooseDaily("2027-01-04"), "the puzzle of 2027-01-04 is not out yet: today is 2027-01-03"},
      {"not a day", ChooseDaily("2027-02-30"), "\"2027-02-30\" is not a day YYYY-MM-DD"},
      {"endless 0", ChooseEndless(0), "endless level 0 is not open yet: the endless road is open up to 1"},
      {"endless 99 on a fresh road", ChooseEndless(99),
       "endless level 99 is not open yet: the endless road is open up to 1"},
      {"endless 2 before 1 is won", ChooseEndless(2),
       "endless level 2 is not open yet: the endless road is open up to 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.problem, c.expected);
  }
  // Has to come before the accepted choices below. After the refusals above, the source must still
  // be the one a fresh game starts with.
  EXPECT_EQ(Globals::Instance().LevelSourceToLoad(), LevelSource::Shipped(0));
  EXPECT_EQ(ChooseDaily("2027-01-03"), "");
  EXPECT_EQ(ChooseDaily("2026-01-03"), "") << "any day before today can be played";
}

}  // namespace
