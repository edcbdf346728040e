// The game screen's modes and dialog sequences, played through the real scene with keys and
// the pointer: pause, the win presentation, the congratulation, tutorial pages, achievement
// pop-ups, restarts, losses, swipes, the window's focus and the saves they write.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "achievements/AchievementManager.h"
#include "engine/core/Runtime.h"
#include "engine/files/Files.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "progress/Ads.h"
#include "progress/SaveGame.h"
#include "screen/dialogs/ControlsPage.h"
#include "screen/dialogs/DialogAchievement.h"
#include "screen/dialogs/DialogCongrats.h"
#include "screen/dialogs/DialogPause.h"
#include "screen/dialogs/DialogTutorial.h"
#include "screen/dialogs/DialogWin.h"
#include "tests/app/GameSceneFixture.h"

namespace {

using Mode = GameController::eMode;
using Achievements = AchievementManager;
using Engine::Key;

constexpr float POP = Dialog::POP_TIME;
constexpr float FADE = GameController::FADE_TIME;
// The middle of the 1280 x 800 reference screen, over the board and no control.
constexpr Engine::Vec2 BOARD_MIDDLE{640.0f, 380.0f};

class GameFlowTest : public GameSceneFixture {
 protected:
  // The controller is looked up again at each call, so after a restart this gives the new scene's
  // objects; a reference kept from before the restart belongs to the old scene.
  static const GameController::Setup& Scene() { return Controller().Scene(); }

  static int Stars(int level) { return Globals::Instance().GetLevelStats(level)->stars; }

  // The stars stored on disk, read back through a fresh load of the save file.
  static int SavedStars(int level) {
    // What the file holds replaces the state in memory before Stars reads it, so later steps of a
    // test go on with the loaded values.
    SaveGame::Instance().Load();
    return Stars(level);
  }

  // Wins level with the level's own solution, the move count raised by extra before the
  // last move (as if the player had wandered), up to the win dialog's choice.
  void Win(int level, int extra = 0) {
    // A failed ASSERT below returns from Win only, and the calling test runs on.
    Open(level);
    const std::vector<int> solution = Controller().LevelSolution();
    for (std::size_t i = 0; i < solution.size(); ++i) {
      ASSERT_TRUE(StepUntilIdle());
      // The count is raised just before the key that finishes the level, so the win is judged with
      // it. With a solution of 6 keys and extra 2, the count goes from 5 to 7 and the last key
      // makes it 8.
      if (i + 1 == solution.size()) {
        Controller().GetLevelStats().SetMoves(Controller().GetLevelStats().Moves() + extra);
      }
      Press(static_cast<eMove>(solution[i]));
    }
    // StepUntilMode closes achievement pop-ups on the way, so a win that earns trophies also ends
    // at the choice.
    StepUntilMode(Mode::WIN_CHOICE);
  }

  // Puts ids straight into the list of achievements waiting to be shown, without meeting their
  // conditions. Nothing opens until ShowAchievement is called.
  static void QueueAchievements(std::initializer_list<int> ids) {
    for (const int id : ids) {
      Achievements::Instance().getNewAchievements().push_back(id);
    }
  }

  static std::size_t LiveComponents() { return Engine::FindAll<Engine::Component>(true).size(); }
};

TEST_F(GameFlowTest, PauseOpensOnEscapeItsButtonsGoLiveWhenFullyInAndEscapeContinues) {
  GameController& controller = Open(1);
  EXPECT_EQ(controller.Mode(), Mode::OPENING);
  StepUntilMode(Mode::PLAYING);
  // Pressed by hand rather than with Tap, whose second step would let a frame of the fade pass
  // before the seconds are counted.
  host_.PressKey(Key::Escape);
  host_.Step(FRAME);
  host_.ReleaseKey(Key::Escape);
  EXPECT_EQ(controller.Mode(), Mode::PAUSED);
  EXPECT_FALSE(Scene().gameGUI->ActiveSelf());
  // The overlay reaches 0.5 in 0.15 s, then the dialog pops in over 0.3 s.
  float seconds = 0.0f;
  // The 2 s limit ends the loop when the dialog stays blocked, and the check of the time then
  // fails instead of the test hanging.
  while (controller.InputBlocked() && seconds < 2.0f) {
    host_.Step(FRAME);
    seconds += FRAME;
  }
  // That is 0.15 + 0.3 = 0.45 s, give or take three frames (0.05 s), as the fade and the pop-in
  // each end on a whole frame.
  EXPECT_NEAR(seconds, FADE * GameController::DIM + POP, 3 * FRAME);
  EXPECT_TRUE(Scene().dialogPause->ReadyForPress());
  EXPECT_FLOAT_EQ(Scene().blackBg->Alpha(), GameController::DIM);
  Tap(Key::Escape);
  host_.StepSeconds(POP + FADE);
  EXPECT_EQ(controller.Mode(), Mode::PLAYING);
  EXPECT_TRUE(Scene().gameGUI->ActiveSelf());
  EXPECT_FALSE(Scene().blackBg->Object().ActiveSelf());
}

TEST_F(GameFlowTest, PauseButtonsArePressedWithEnterAndReplayRestarts) {
  GameController& first = Open(1);
  StepUntilMode(Mode::PLAYING);
  Tap(Key::Escape);
  StepUntilMode(Mode::PAUSED);
  // The mode is PAUSED from the frame that reads Escape, while the overlay and the dialog are
  // still coming in, so the mode alone does not tell when the buttons take a press.
  while (first.InputBlocked()) {
    host_.Step(FRAME);
  }
  // Keys start on "Continue" (the first key shows the ring); "Replay" is below to the left.
  Tap(Key::Down);
  Tap(Key::Down);
  ASSERT_NE(Engine::FocusNavigator::Current().Focused(), nullptr);
  EXPECT_EQ(Engine::FocusNavigator::Current().Focused()->Object().Name(), "Replay");
  Tap(Key::Enter);
  host_.StepSeconds(POP + FADE * 0.5f + 0.1f);
  GameController& second = Controller();
  // The restart builds a new controller, so from here on first serves only for its address.
  EXPECT_NE(&first, &second);
  EXPECT_FLOAT_EQ(Achievements::Instance().GetPropertyValue(Achievements::PROPERTY_RESTART_10), 1.0f);
}

TEST_F(GameFlowTest, TheSoundToggleCopiesItsNewStateAndSaves) {
  Open(1);
  StepUntilMode(Mode::PLAYING);
  Controller().OnGuiPause();
  host_.StepSeconds(1.0f);
  Engine::Toggle* sound = Scene().dialogPause->SoundToggle();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(Globals::Instance().SoundOn());
  // Changing the toggle raises its change event, which the dialog handles. The direct call after
  // it repeats the same value: a handler that flipped the setting, rather than copying the value
  // it is given, would turn the sound on again.
  sound->SetIsOn(false);
  Scene().dialogPause->OnToggleSound(false);  // a repeated change event
  EXPECT_FALSE(Globals::Instance().SoundOn());
  // Memory is set to the opposite of what was saved, so only the file can bring the value back to
  // off.
  Globals::Instance().SetSoundOn(true);
  SaveGame::Instance().Load();
  EXPECT_FALSE(Globals::Instance().SoundOn()) << "the change was written at once";
}

TEST_F(GameFlowTest, WinsKeepTheBestStarsAndTheCountUpGatesTheButtons) {
  struct Case {
    int extra;
    int stars;
  };
  // A star is lost per third of the minimum (rounded up) beyond it.
  const int minimum = Globals::Instance().LevelJSON(1)->moves;
  // The division drops the remainder: a minimum of 4 gives 1, and 5 gives 2. A minimum of 1 would
  // give 0 and make the three cases the same win, which the check below rules out.
  const int step = (minimum + 1) / 3;
  ASSERT_GT(step, 0);
  // The order matters: 2, 3, then 1 star makes the best go 2, 3, 3. The second case shows that a
  // better win raises the stored stars, the third that a worse one leaves them.
  const Case cases[] = {{step, 2}, {0, 3}, {2 * step, 1}};
  int best = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE("extra moves " + std::to_string(c.extra));
    Win(1, c.extra);
    best = std::max(best, c.stars);
    EXPECT_EQ(Stars(1), best);
    EXPECT_EQ(SavedStars(1), best);
    // Winning level 1 opens level 2 with 0 stars, and this must be on disk too.
    EXPECT_EQ(SavedStars(2), 0);
    int shown = 0;
    for (int i = 0; i < DialogWin::STARS_COUNT; ++i) {
      Engine::SceneObject* star = Scene().dialogWin->Object().FindChild("Star" + std::to_string(i));
      shown += star != nullptr && star->ActiveSelf() ? 1 : 0;
    }
    // The dialog shows the stars of this win, not the best so far: after the third case it shows 1
    // while 3 stay stored.
    EXPECT_EQ(shown, c.stars);
  }
}

TEST_F(GameFlowTest, AThreeStarWinFollowsItsTimetable) {
  Open(1);
  Controller();
  const std::vector<int> solution = Controller().LevelSolution();
  // Played by hand because Win runs on to the choice, past the part that is timed here.
  for (const int move : solution) {
    ASSERT_TRUE(StepUntilIdle());
    Press(static_cast<eMove>(move));
  }
  StepUntilMode(Mode::WON);
  const DialogWin& dialog = *Scene().dialogWin;
  float seconds = 0.0f;
  while (!dialog.ReadyForPress() && seconds < 2.0f) {
    host_.Step(FRAME);
    seconds += FRAME;
  }
  // The overlay reaches 0.5 in 0.15 s, then the dialog pops in over 0.3 s.
  EXPECT_NEAR(seconds, FADE * GameController::DIM + POP, 3 * FRAME);
  // Two gates differ here: the dialog is fully in and reports itself ready, while the controller
  // still refuses input until the count-up ends.
  EXPECT_TRUE(Controller().InputBlocked()) << "the buttons wait for the count-up";
  // The seconds are not reset, so the total runs from the moment the mode became WON.
  while (dialog.Running() && seconds < 5.0f) {
    host_.Step(FRAME);
    seconds += FRAME;
  }
  // The count-up, then three stars 0.35 s apart, the last wait included.
  const float expected = FADE * GameController::DIM + POP + DialogWin::MOVES_TIME + 3 * DialogWin::STAR_INTERVAL;
  EXPECT_NEAR(seconds, expected, 4 * FRAME);
  EXPECT_EQ(Controller().Mode(), Mode::ACHIEVEMENT) << "the trophies of a first perfect win follow";
}

TEST_F(GameFlowTest, AWinButtonDuringTheCountUpIsLoggedAndIgnored) {
  Open(1);
  const std::vector<int> solution = Controller().LevelSolution();
  for (const int move : solution) {
    ASSERT_TRUE(StepUntilIdle());
    Press(static_cast<eMove>(move));
  }
  StepUntilMode(Mode::WON);
  // This lands 0.1 s into the count-up, with the dialog already fully in.
  host_.StepSeconds(FADE * GameController::DIM + POP + 0.1f);
  ASSERT_TRUE(Scene().dialogWin->Running());
  // The handler is called directly, past the buttons, so it is the controller's own check that has
  // to refuse the press.
  Controller().OnWinButton("Next");
  EXPECT_TRUE(host_.Logged(Engine::LogLevel::Info, "input blocked..."));
  EXPECT_EQ(Controller().Mode(), Mode::WON);
}

TEST_F(GameFlowTest, NextAfterTheLastLevelOfEachWorldOpensTheNextOrTheCongratulationLeadsToTheMenu) {
  // With 21 levels to a world and indices from 0, the worlds end at 20, 41 and 62. The first two
  // lead on to another world; 62 has no successor and is played separately below.
  for (const int level : {20, 41}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Win(level);
    Tap(Key::Enter);
    host_.StepSeconds(POP + FADE + 0.1f);
    // The index is put together from the new controller's world and level, so 21 is the first
    // level of the second world.
    EXPECT_EQ(LevelIndex(Controller()), level + 1);
    EXPECT_EQ(Stars(level + 1), 0);
  }
  Win(62);
  EXPECT_EQ(Stars(62), 3);
  Tap(Key::Enter);
  StepUntilMode(Mode::CONGRATULATION);
  host_.StepSeconds(POP + 0.1f);
  EXPECT_FLOAT_EQ(Scene().blackBg->Alpha(), GameController::DIM);
  // The step from the win to the congratulation asks about adverts, and the question alone must
  // not create the service.
  EXPECT_FALSE(Ads::IsAlive()) << "asking whether an advert is due never makes the service";
  Tap(Key::Escape);
  host_.StepSeconds(POP + FADE + 0.1f);
  // FindAll is used instead of Controller(), which expects exactly one controller and takes the
  // first of the list.
  EXPECT_TRUE(Engine::FindAll<GameController>().empty());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(host_.LogTexts(Engine::LogLevel::Error).empty()) << host_.LogTexts(Engine::LogLevel::Error).front();
}

TEST_F(GameFlowTest, ASaveThatFailsStopsNoSequence) {
  // Returning false makes each save fail at its rename, so the whole win sequence runs with
  // nothing written.
  Engine::Files::SetBeforeRenameHook([](const std::string&) { return false; });
  Win(1);
  EXPECT_EQ(Controller().Mode(), Mode::WIN_CHOICE);
  EXPECT_EQ(Stars(1), 3) << "kept in memory";
  // The hook is shared by the whole process and would make the saves of later tests fail as well.
  // This line is reached even when Win gives up early.
  Engine::Files::SetBeforeRenameHook({});
}

TEST_F(GameFlowTest, AFailingSaveAfterATutorialPageStillRunsTheOpening) {
  // The fixture marks the pages as seen; with 0 the first page is due again when level 1 opens.
  Globals::Instance().SetTutorialMask(0);
  Engine::Files::SetBeforeRenameHook([](const std::string&) { return false; });
  Open(1);
  StepUntilMode(Mode::TUTORIAL);
  // The page ignores presses until it is fully in, so Space has to wait for the fade and the
  // pop-in.
  host_.StepSeconds(FADE + POP + 0.1f);
  Tap(Key::Space);
  StepUntilMode(Mode::PLAYING);
  Engine::Files::SetBeforeRenameHook({});
}

TEST_F(GameFlowTest, ATutorialPageIsShownOnceIgnoresPressesDuringItsPopInAndItsMaskIsSavedAtOnce) {
  Globals::Instance().SetTutorialMask(0);
  GameController& controller = Open(1);
  EXPECT_EQ(controller.Mode(), Mode::TUTORIAL);
  // The load comes while the page is still open: bit 0, the page shown here, must already be in
  // the file, so leaving the game now would not bring the page back.
  SaveGame::Instance().Load();
  EXPECT_EQ(Globals::Instance().TutorialMask() & 1, 1);
  host_.StepSeconds(FADE * GameController::DIM + POP * 0.5f);
  // A press during the pop-in, on the page: no close, and no swipe either.
  Drag(BOARD_MIDDLE, BOARD_MIDDLE + Engine::Vec2{200.0f, 0.0f});
  EXPECT_TRUE(Scene().dialogTutorial->Object().ActiveSelf());
  EXPECT_FALSE(Scene().dialogTutorial->Closed());
  // One whole pop-in time more is enough for the remaining half. The same drag then closes the
  // page, although it is long enough to count as a swipe in play.
  host_.StepSeconds(POP);
  Drag(BOARD_MIDDLE, BOARD_MIDDLE + Engine::Vec2{200.0f, 0.0f});
  StepUntilMode(Mode::PLAYING);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(controller.GetLevelStats().Moves(), 0) << "the press that closed the page was no swipe";
  // The next start on the same board shows none.
  GameController& again = Open(1);
  // Opening goes straight to OPENING because bit 0 is still set in the mask that was loaded above.
  EXPECT_EQ(again.Mode(), Mode::OPENING);
}

TEST_F(GameFlowTest, ASwipeAndAMouseDragMoveThePiecesAndAnArrowKeyBeatsASwipe) {
  GameController& controller = Open(1);
  ASSERT_TRUE(StepUntilIdle());
  Drag(BOARD_MIDDLE, BOARD_MIDDLE + Engine::Vec2{0.0f, 200.0f});
  EXPECT_EQ(controller.GetLevelStats().Moves(), 1);
  ASSERT_TRUE(StepUntilIdle());
  // A drag of 50 pixels is no swipe.
  Drag(BOARD_MIDDLE, BOARD_MIDDLE + Engine::Vec2{50.0f, 0.0f});
  // The count is still 1 from the swipe above, so the short drag added nothing.
  EXPECT_EQ(controller.GetLevelStats().Moves(), 1);
  ASSERT_TRUE(StepUntilIdle());
  // A swipe that ends in the frame of an arrow key: the key's move is made, once.
  host_.PointerPress(BOARD_MIDDLE);
  host_.StepFrames(3, FRAME);
  host_.PointerRelease(BOARD_MIDDLE + Engine::Vec2{-200.0f, 0.0f});
  host_.Step(FRAME);
  host_.PressKey(Key::Down);
  host_.Step(FRAME);
  host_.ReleaseKey(Key::Down);
  EXPECT_EQ(controller.GetLevelStats().Moves(), 2);
}

// Each way of pushing the pieces makes one move in its direction: the arrows, WASD, the
// D-pad, and the stick, which moves once per push however long it is held over.
TEST_F(GameFlowTest, ArrowsWasdTheDpadAndTheStickEachMakeOneMove) {
  using Engine::GamepadButton;
  // One input is used per case. Count stands for "none" in letter and pad, and the stick is pushed
  // only when both are Count.
  struct Case {
    const char* name;
    Key letter;
    GamepadButton pad;
    Engine::Vec2 stick;
  };
  // Lists the ways to push in one direction. Some of the stick values lean slightly off their
  // axis, such as 0.9 across with 0.1 up, and must still read as one clear direction.
  const auto caseOf = [](eMove move) -> std::vector<Case> {
    switch (move) {
      case eMove::RIGHT:
        return {{"D", Key::D, GamepadButton::Count, {}}, {"D-pad", Key::Count, GamepadButton::DpadRight, {}},
                {"stick", Key::Count, GamepadButton::Count, {0.9f, 0.1f}}};
      case eMove::UP:
        return {{"W", Key::W, GamepadButton::Count, {}}, {"D-pad", Key::Count, GamepadButton::DpadUp, {}},
                {"stick", Key::Count, GamepadButton::Count, {-0.1f, 0.9f}}};
      case eMove::LEFT:
        return {{"A", Key::A, GamepadButton::Count, {}}, {"D-pad", Key::Count, GamepadButton::DpadLeft, {}},
                {"stick", Key::Count, GamepadButton::Count, {-0.9f, 0.0f}}};
      default:
        return {{"S", Key::S, GamepadButton::Count, {}}, {"D-pad", Key::Count, GamepadButton::DpadDown, {}},
                {"stick", Key::Count, GamepadButton::Count, {0.0f, -0.9f}}};
    }
  };
  Open(1);
  // The first move of the level's solution is a push the board accepts, so the test need not fix a
  // direction that a change to the level could make useless.
  const eMove first = static_cast<eMove>(Controller().LevelSolution().front());
  for (const Case& c : caseOf(first)) {
    SCOPED_TRACE(c.name);
    // The level is opened again for each case, so the count starts at 0 and the board is back
    // where that first move works.
    GameController& controller = Open(1);
    ASSERT_TRUE(StepUntilIdle());
    if (c.letter != Key::Count) {
      Tap(c.letter);
    } else if (c.pad != GamepadButton::Count) {
      host_.PressGamepad(c.pad);
      host_.Step(FRAME);
      host_.ReleaseGamepad(c.pad);
      host_.Step(FRAME);
    } else {
      // The stick stays pushed through the checks below, unlike the keys and buttons, which are
      // released at once.
      host_.MoveStick(c.stick);
      host_.Step(FRAME);
    }
    EXPECT_EQ(controller.GetLevelStats().Moves(), 1);
    EXPECT_TRUE(StepUntilIdle());
    // The field is idle again by now and would take another move, so a stick read on every frame
    // would raise the count within this half second.
    host_.StepSeconds(0.5f);
    EXPECT_EQ(controller.GetLevelStats().Moves(), 1) << "held, it moved again";
    host_.MoveStick({});
    host_.Step(FRAME);
  }
}

// In play the gamepad's Start and B pause, and Start goes on again.
TEST_F(GameFlowTest, TheGamepadsStartAndBPause) {
  for (const Engine::GamepadButton button : {Engine::GamepadButton::Start, Engine::GamepadButton::B}) {
    SCOPED_TRACE(button == Engine::GamepadButton::Start ? "Start" : "B");
    GameController& controller = Open(1);
    StepUntilMode(Mode::PLAYING);
    host_.PressGamepad(button);
    host_.Step(FRAME);
    host_.ReleaseGamepad(button);
    // The dialog has to be fully in, or the second press of the button would be ignored.
    host_.StepSeconds(FADE + POP + 0.05f);
    EXPECT_EQ(controller.Mode(), Mode::PAUSED);
    host_.PressGamepad(button);
    host_.Step(FRAME);
    host_.ReleaseGamepad(button);
    host_.StepSeconds(POP + FADE + 0.1f);
    EXPECT_EQ(controller.Mode(), Mode::PLAYING);
  }
}

// The pause dialog's Controls button opens the page of every control over it; back closes
// the page and leaves the game paused, and the next back goes on playing.
TEST_F(GameFlowTest, ThePauseDialogOpensTheControlsPageAndBackClosesOnlyThePage) {
  GameController& controller = Open(1);
  StepUntilMode(Mode::PLAYING);
  Tap(Key::Escape);
  host_.StepSeconds(FADE + POP + 0.05f);
  ASSERT_EQ(controller.Mode(), Mode::PAUSED);
  Engine::SceneObject* button = Scene().dialogPause->Object().FindChild("Controls");
  ASSERT_NE(button, nullptr);
  // Focus is set directly instead of by arrow keys, so the test does not depend on where the
  // button lies in the dialog.
  ASSERT_TRUE(Engine::FocusNavigator::Current().Focus(*button->GetComponent<Engine::Button>()));
  Tap(Key::Enter);
  host_.StepSeconds(ControlsPage::POP_TIME + 0.05f);
  ASSERT_NE(Scene().controlsPage, nullptr);
  EXPECT_TRUE(Scene().controlsPage->Shown());
  EXPECT_EQ(controller.Mode(), Mode::PAUSED);
  // The same key also continues from the pause dialog, so the page must use it up before the
  // dialog underneath sees it.
  Tap(Key::Escape);
  host_.StepSeconds(ControlsPage::POP_TIME + FADE + 0.05f);
  EXPECT_FALSE(Scene().controlsPage->Shown());
  EXPECT_EQ(controller.Mode(), Mode::PAUSED) << "back on the page went on playing";
  // The focus returns to the button that opened the page, so a player with keys goes on from the
  // same place.
  EXPECT_EQ(Engine::FocusNavigator::Current().Focused(), button->GetComponent<Engine::Button>());
  Tap(Key::Escape);
  host_.StepSeconds(POP + FADE + 0.1f);
  EXPECT_EQ(controller.Mode(), Mode::PLAYING);
}

TEST_F(GameFlowTest, TwoAchievementsOfOneMoveAreShownOneAfterTheOther) {
  GameController& controller = Open(1);
  StepUntilMode(Mode::PLAYING);
  QueueAchievements({3, 7});
  // The first call takes one of the two ids and opens the pop-up; the second finds it open and
  // leaves the other id waiting. The count goes from 2 to 1, and to 0 when the next one opens.
  controller.ShowAchievement();
  controller.ShowAchievement();  // the second event of the same move
  EXPECT_EQ(controller.Mode(), Mode::ACHIEVEMENT);
  EXPECT_EQ(Achievements::Instance().GetNewAchievementsCount(), 1) << "the open pop-up is not replaced";
  // Its slide starts at the canvas' right edge and rests at 0 after 1 s.
  DialogAchievement& popUp = *Scene().dialogAchievement;
  const auto* rect = popUp.Object().GetComponent<Engine::RectTransform>();
  // No frame has run since the pop-up opened, so the slide is still at its start.
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, popUp.CanvasWidth());
  Tap(Key::Escape);
  EXPECT_EQ(controller.Mode(), Mode::ACHIEVEMENT) << "closed only after 1 s";
  host_.StepSeconds(DialogAchievement::SLIDE_TIME);
  EXPECT_NEAR(rect->AnchoredPosition().x, 0.0f, 1.0f);
  // Closing the first opens the second in its place, so the mode stays ACHIEVEMENT and the falling
  // count is what shows the change.
  Tap(Key::Escape);
  EXPECT_EQ(controller.Mode(), Mode::ACHIEVEMENT) << "the next one";
  EXPECT_EQ(Achievements::Instance().GetNewAchievementsCount(), 0);
  // The second pop-up has a closing delay of its own, counted from its own opening.
  host_.StepSeconds(DialogAchievement::CLOSE_DELAY + 0.05f);
  Tap(Key::Escape);
  host_.Step(FRAME);
  EXPECT_EQ(controller.Mode(), Mode::PLAYING) << "the Escape that closed it opened no pause";
  // A pause that opened late from the same Escape would show up within this second.
  host_.StepSeconds(1.0f);
  EXPECT_EQ(controller.Mode(), Mode::PLAYING);
}

TEST_F(GameFlowTest, ADoubleTapOnRestartCountsOneRestartAndLoadsOnce) {
  GameController& first = Open(1);
  StepUntilMode(Mode::PLAYING);
  host_.PressKey(Key::R);
  host_.Step(FRAME);
  host_.ReleaseKey(Key::R);
  EXPECT_EQ(first.Mode(), Mode::LEAVING);
  // Three more requests arrive while the screen fades out: a restart, a pause and another key
  // press. Each must be dropped, or the restart would be counted twice or the fade broken off.
  first.OnGuiRestart();
  first.OnGuiPause();
  Tap(Key::R);
  EXPECT_EQ(first.Mode(), Mode::LEAVING);
  host_.StepSeconds(FADE + FRAME);
  EXPECT_NE(&Controller(), &first);
  // Both achievements count the same restarts, so one restart puts each at 1.
  EXPECT_FLOAT_EQ(Achievements::Instance().GetPropertyValue(Achievements::PROPERTY_RESTART_10), 1.0f);
  EXPECT_FLOAT_EQ(Achievements::Instance().GetPropertyValue(Achievements::PROPERTY_RESTART_20), 1.0f);
}

TEST_F(GameFlowTest, APopUpAtARestartKeepsTheScreenLeaving) {
  GameController& first = Open(1);
  StepUntilMode(Mode::PLAYING);
  first.OnGuiRestart();
  QueueAchievements({5});
  // Had the pop-up set the mode to ACHIEVEMENT, the screen would no longer count as leaving; the
  // new controller below shows that the restart still completes.
  first.ShowAchievement();
  EXPECT_EQ(first.Mode(), Mode::LEAVING);
  host_.StepSeconds(FADE + FRAME);
  EXPECT_NE(&Controller(), &first);
}

TEST_F(GameFlowTest, AHundredRestartsLeaveNoObjectRoutineTweenOrPictureBehind) {
  Open(1);
  host_.StepSeconds(0.5f, 0.1f);
  std::size_t components = 0;
  std::size_t routines = 0;
  std::size_t tweens = 0;
  // Finds the texture drawn directly under the background layer, or an empty pointer when there is
  // none.
  auto background = [this] {
    std::shared_ptr<Engine::Texture> shown;
    for (auto* renderer : Engine::FindAll<Engine::SpriteRenderer>(true)) {
      if (renderer->Object().Parent() == Controller().GetLayers().Background() && renderer->GetSprite()) {
        shown = renderer->GetSprite()->GetTexture();
      }
    }
    return shown;
  };
  // Held weakly, so the test itself does not keep the picture alive and hide its release.
  std::weak_ptr<Engine::Texture> firstBackground;
  for (int restart = 0; restart < 100; ++restart) {
    Controller().OnGuiRestart();
    host_.StepSeconds(0.5f, 0.1f);
    // The baseline is taken after the second restart, when what is set up once is already counted.
    // The 98 restarts that follow must add nothing to it.
    if (restart == 1) {
      components = LiveComponents();
      routines = host_.GetRuntime().RunningRoutineCount();
      tweens = Engine::Tweens::Count();
      firstBackground = background();
    }
  }
  EXPECT_EQ(LiveComponents(), components);
  // Routines and tweens may have ended by now, so fewer than the baseline is fine, while the
  // number of components must match exactly.
  EXPECT_LE(host_.GetRuntime().RunningRoutineCount(), routines);
  EXPECT_LE(Engine::Tweens::Count(), tweens);
  // A restart shows the same picture again rather than a copy of it.
  EXPECT_TRUE(firstBackground.expired() || firstBackground.lock() == background())
      << "the background picture went with its scene or is the one shown";
}

TEST_F(GameFlowTest, LosingTheWindowsFocusPausesAndSavesThePlayTime) {
  GameController& controller = Open(1);
  ASSERT_TRUE(StepUntilIdle());
  host_.StepSeconds(1.0f);
  host_.LoseFocus();
  host_.Step(FRAME);
  EXPECT_EQ(controller.Mode(), Mode::PAUSED);
  // Both times are read after the pause, so the 5 s that follow must leave the level time
  // unchanged.
  const float time = controller.GetLevelStats().LevelTime();
  const float played = Achievements::Instance().GetPropertyValue(Achievements::PROPERTY_PLAY_30MIN);
  host_.StepSeconds(5.0f);
  EXPECT_FLOAT_EQ(controller.GetLevelStats().LevelTime(), time) << "nothing counts while away";
  host_.GainFocus();
  host_.StepSeconds(1.0f);
  EXPECT_EQ(controller.Mode(), Mode::PAUSED) << "the pause dialog waits";
  // Loading brings back what was written when the focus went, which must agree with the play time
  // read at that moment.
  SaveGame::Instance().Load();
  EXPECT_NEAR(Globals::Instance().GetAchievementStats(Achievements::PROPERTY_PLAY_30MIN)->value, played, 1e-4f);
}

TEST_F(GameFlowTest, FocusLostDuringTheOpeningPausesOnceTheLevelIsPlayable) {
  GameController& controller = Open(1);
  host_.LoseFocus();
  host_.Step(FRAME);
  // The opening is not cut short; the lost focus is remembered and turns into a pause once it
  // ends, though no further focus event comes.
  EXPECT_EQ(controller.Mode(), Mode::OPENING);
  StepUntilMode(Mode::PAUSED, 2.0f);
}

TEST_F(GameFlowTest, AWorldIsFinishedOnlyByWonLevels) {
  // Levels 0..18 won, 19 open, 20 never reached: winning 19 finishes 20 of 21.
  for (int level = 0; level < 19; ++level) {
    Globals::Instance().GetLevelStats(level)->stars = 1;
  }
  Globals::Instance().GetLevelStats(19)->stars = 0;
  // Levels 0 to 18 give 19, and this win makes 20. It also opens level 20 with 0 stars; if open
  // levels counted, the total would be 21 and the achievement would unlock.
  Win(19);
  EXPECT_FLOAT_EQ(Achievements::Instance().GetPropertyValue(Achievements::PROPERTY_WORLD1_FINISHED), 20.0f);
  EXPECT_FALSE(Achievements::Instance().IsAchievementUnlocked(0));
}

TEST_F(GameFlowTest, APressBlockedByTheOverlayReachesNothingUnderIt) {
  GameController& controller = Open(1);
  Engine::SceneObject* pause = Scene().gameGUI->FindChild("Pause");
  ASSERT_NE(pause, nullptr);
  const auto place = Engine::PlaceOf(*pause);
  ASSERT_TRUE(place.has_value());
  const Engine::Vec2 button = Engine::CanvasBounds(*place).Center();
  // During the opening fade the press lands on the overlay, and pauses nothing.
  host_.PointerPress(button);
  host_.Step(FRAME);
  host_.PointerRelease(button);
  host_.Step(FRAME);
  EXPECT_EQ(controller.Mode(), Mode::OPENING);
  host_.StepSeconds(FADE);
  EXPECT_EQ(controller.Mode(), Mode::PLAYING);
  // With the overlay gone, the pointer finds the Pause button at the very spot where the first
  // press had no effect.
  EXPECT_EQ(Engine::PointerEvents::SelectableAt(button), pause->GetComponent<Engine::Button>());
  host_.PointerPress(button);
  host_.Step(FRAME);
  host_.PointerRelease(button);
  host_.Step(FRAME);
  EXPECT_EQ(controller.Mode(), Mode::PAUSED) << "the same press in play pauses";
  EXPECT_EQ(controller.GetLevelStats().Moves(), 0);
}

// After a first win the achievement pop-up lies over the win dialog's choice; the press
// that closes it is spent on it, whichever way it comes, and only the next one leaves.
struct PopUpPress {
  const char* name;
  bool click;  // else Return on the focused button
};

// GoogleTest calls this to print the parameter, so a failure names the press.
void PrintTo(const PopUpPress& press, std::ostream* out) { *out << press.name; }

class PopUpPressTest : public GameFlowTest, public ::testing::WithParamInterface<PopUpPress> {};

TEST_P(PopUpPressTest, ThePressThatClosesAnAchievementPopUpLeavesTheWinDialogAlone) {
  Open(1);
  Solve();
  // The win may earn pop-ups of its own; these are closed on the way, and only the one queued
  // below lies over the choice.
  StepUntilMode(Mode::WIN_CHOICE);
  // As after a first win: a pop-up over the choice.
  QueueAchievements({5});
  Controller().ShowAchievement();
  ASSERT_EQ(Controller().Mode(), Mode::ACHIEVEMENT);
  host_.StepSeconds(DialogAchievement::SLIDE_TIME + 0.05f);
  Engine::SceneObject* next = Scene().dialogWin->Object().FindChild("Next");
  ASSERT_NE(next, nullptr);
  const auto place = Engine::PlaceOf(*next);
  ASSERT_TRUE(place.has_value());
  const Engine::Vec2 button = Engine::CanvasBounds(*place).Center();
  // The click goes to the middle of Next itself, and Enter acts on the focused button, so either
  // press would leave the screen if the pop-up let it through.
  const auto press = [&] {
    if (GetParam().click) {
      host_.PointerPress(button);
      host_.Step(FRAME);
      host_.PointerRelease(button);
      host_.Step(FRAME);
    } else {
      Tap(Key::Enter);
    }
  };
  press();
  ASSERT_EQ(Controller().Mode(), Mode::WIN_CHOICE) << "the first press closes the pop-up only";
  // The wait gives a press that slipped through to Next time to show its effect.
  host_.StepSeconds(0.5f);
  EXPECT_EQ(Controller().Mode(), Mode::WIN_CHOICE);
  EXPECT_EQ(Engine::FocusNavigator::Current().Focused(), next->GetComponent<Engine::Button>());
  press();
  // Long enough for the dialog to go out, yet short enough to see LEAVING before the next level
  // replaces the controller.
  host_.StepSeconds(POP + 0.05f);
  EXPECT_EQ(Controller().Mode(), Mode::LEAVING) << "the second press is Next's";
  EXPECT_EQ(Globals::Instance().LevelIndexToLoad(), 2);
}

INSTANTIATE_TEST_SUITE_P(ClickAndReturn, PopUpPressTest,
                         ::testing::Values(PopUpPress{"Click", true}, PopUpPress{"Return", false}),
                         [](const ::testing::TestParamInfo<PopUpPress>& param) {
                           // The name becomes the end of the test's name, where GoogleTest accepts
                           // only letters, digits and underscores.
                           return std::string(param.param.name);
                         });

// The pop-up sits where the win dialog's stars and title stay in sight.
TEST_F(GameFlowTest, TheAchievementPopUpLeavesTheWinDialogsStarsInSight) {
  Open(1);
  Solve();
  // Because ACHIEVEMENT is the awaited mode, StepUntilMode leaves the pop-up open.
  StepUntilMode(Mode::ACHIEVEMENT);
  // The bounds are read only after the slide, since on its way in the pop-up is not yet at its
  // resting place.
  host_.StepSeconds(DialogAchievement::SLIDE_TIME + 0.05f);
  const auto popUp = Engine::PlaceOf(Scene().dialogAchievement->Object());
  ASSERT_TRUE(popUp.has_value());
  const Engine::UiRect covered = Engine::CanvasBounds(*popUp);
  for (const char* part : {"Title", "Star0", "Star1", "Star2", "Moves", "Levels", "Replay", "Next"}) {
    SCOPED_TRACE(part);
    Engine::SceneObject* object = Scene().dialogWin->Object().FindChild(part);
    ASSERT_NE(object, nullptr);
    const auto place = Engine::PlaceOf(*object);
    ASSERT_TRUE(place.has_value());
    const Engine::UiRect shown = Engine::CanvasBounds(*place);
    // Two rectangles overlap when their spans cross on both axes. The comparisons are strict, so
    // parts that only touch are clear of each other: spans of 0 to 10 and 10 to 20 do not overlap.
    const bool overlaps = shown.min.x < covered.Max().x && covered.min.x < shown.Max().x &&
                          shown.min.y < covered.Max().y && covered.min.y < shown.Max().y;
    EXPECT_FALSE(overlaps);
  }
}

}  // namespace
