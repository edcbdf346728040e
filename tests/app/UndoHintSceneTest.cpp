// Undo and hint on the real game screen, played through the headless host at a fixed frame
// time: every key, gamepad button and bar button, the arrow over the board, the text when no
// win is left, and the undo across the reload after a loss. Pictures of the hint on a level
// of each world and of the text in every language are written only when asked:
//   PAIRADISE_HINT_PICTURES=<folder> app_tests --gtest_filter='HintPictures*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "achievements/AchievementManager.h"
#include "app/PrepareGame.h"
#include "core/Board.h"
#include "core/SilentBoardListener.h"
#include "core/solver/HintSolver.h"
#include "core/solver/MoveOutcome.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Frame.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "field/GameField.h"
#include "field/Layers.h"
#include "progress/Globals.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "screen/UndoAndHint.h"
#include "tests/progress/DataDirectory.h"

namespace {

// Waits are counted in these steps, so one second of game time is 60 calls of Step, however long
// they really take.
constexpr float FRAME = 1.0f / 60.0f;
// A level of the first world whose solution is long enough to undo within.
constexpr int LEVEL = 10;

// Lists the cells row by row, so column c of row r lands at index r * Width() + c. Board::At takes
// the column first. Only the top codes are compared by the tests; whatever else a cell holds does
// not show here.
std::vector<int> TopCodes(const Board& board) {
  std::vector<int> codes;
  for (int r = 0; r < board.Height(); ++r) {
    for (int c = 0; c < board.Width(); ++c) {
      codes.push_back(board.At(c, r).top);
    }
  }
  return codes;
}

// Moves from a level's start: `before` keep the level in play, then `last` ends as wanted.
struct Line {
  // FindLine fills all three fields before it returns a Line, so the defaults do not reach the
  // tests. The index is the one that Open takes.
  int level = -1;
  std::vector<eMove> before;
  eMove last = eMove::NO_MOVE;
};

// The first shipped level with a move that keeps it in play followed by one that passes the
// test.
std::optional<Line> FindLine(const std::function<bool(const Board& after, MoveOutcome outcome)>& wanted) {
  // Tries pairs of moves by brute force, levels in index order and then moves in the order of
  // their eMove values, so the same level data and the same test give the same line each time.
  for (int index = 0; index < Globals::LEVELS_COUNT; ++index) {
    const LevelRecord* level = Globals::Instance().LevelJSON(index);
    if (level == nullptr) {
      continue;
    }
    for (int first = 0; first < MOVE_DIRECTIONS; ++first) {
      // PlayMove changes the board it is given, so each first move needs the level loaded afresh.
      Board board(SilentBoardListener::Shared());
      board.LoadLevel(*level, 0);
      // Whatever ends or does not carry on the level is dropped here, so the caller can wait for
      // an idle field after playing `before`.
      if (PlayMove(board, static_cast<eMove>(first)) != MoveOutcome::CONTINUES) {
        continue;
      }
      for (int second = 0; second < MOVE_DIRECTIONS; ++second) {
        // The copy leaves `board` one move in, so each second move is tried from that same
        // position.
        Board next = board;
        const MoveOutcome outcome = PlayMove(next, static_cast<eMove>(second));
        if (wanted(next, outcome)) {
          // `before` holds exactly one move, which is why the tests play before[0] and then
          // `last`.
          return Line{index, {static_cast<eMove>(first)}, static_cast<eMove>(second)};
        }
      }
    }
  }
  return std::nullopt;
}

// Runs the real game scene in a headless host. A test calls Open first, since the lookups below
// need a loaded scene, then sends input and waits for the field to settle before it compares
// boards.
class UndoHintSceneTest : public ::testing::Test {
 protected:
  // The five lowest bits set: 1 + 2 + 4 + 8 + 16.
  static constexpr int ALL_TUTORIAL_PAGES = 31;

  // The content folder is set before the game is prepared. A failed assertion here keeps the
  // test's body from running.
  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    PrepareGame(host_.GetRuntime());
    // Every tutorial page already seen, so the level opens straight into play.
    Globals::Instance().SetTutorialMask(ALL_TUTORIAL_PAGES);
  }
  ~UndoHintSceneTest() override { Globals::SaveLoaded().Clear(); }

  // The level index is set before the scene loads, so the new scene can start on it. On return the
  // field is idle and takes input.
  void Open(int level) {
    Globals::Instance().SetLevelIndexToLoad(level);
    ASSERT_TRUE(host_.GetRuntime().LoadSceneNow(GAME_SCENE));
    host_.Step(FRAME);
    ASSERT_TRUE(StepUntilIdle());
  }

  // Looked up anew on each call, because Open and a loss load the scene again and a reference kept
  // from before would point at objects that are gone. front() needs at least one match, so a game
  // scene must be loaded.
  static GameController& Controller() { return *Engine::FindAll<GameController>().front(); }
  static UndoAndHint& Assist() { return *Engine::FindAll<UndoAndHint>().front(); }
  static GameField& Field() { return Controller().Field(); }
  static Engine::SceneObject* Bar(const std::string& path) {
    return Controller().GetLayers().GUI()->FindChild("Game GUI/" + path);
  }
  static std::string MovesLabel() { return Bar("Moves Plate/Moves")->GetComponent<Engine::Label>()->Text(); }

  // An idle field is not enough, since input may still be blocked; both must hold. The check comes
  // before the step, so a field already at rest costs no frame. The default of 8 seconds is about
  // 480 frames, after which it gives up with false.
  bool StepUntilIdle(float seconds = 8.0f) {
    for (float waited = 0.0f; waited < seconds; waited += FRAME) {
      if (Field().State() == eFieldState::IDLE && !Controller().InputBlocked()) {
        return true;
      }
      host_.Step(FRAME);
    }
    return false;
  }

  // The hint's search runs off the frame: frames go on until its answer is in.
  bool StepUntilAnswered() {
    // The search takes real time while the frames run as fast as they can, so the limit counts
    // frames and is very high. It only keeps a search that does not end from hanging the run. With
    // no search under way this returns true at once.
    constexpr int ENOUGH_FRAMES = 1'000'000;
    for (int frame = 0; frame < ENOUGH_FRAMES && Assist().Searching(); ++frame) {
      host_.Step(FRAME);
    }
    return !Assist().Searching();
  }

  // Takes two frames, one with the key down and one with it up, so a second Tap of the same key is
  // a new press.
  void Tap(Engine::Key key) {
    host_.PressKey(key);
    host_.Step(FRAME);
    host_.ReleaseKey(key);
    host_.Step(FRAME);
  }

  void Tap(Engine::GamepadButton button) {
    host_.PressGamepad(button);
    host_.Step(FRAME);
    host_.ReleaseGamepad(button);
    host_.Step(FRAME);
  }

  // Calls the button's Click directly, with no pointer involved, so neither the button's place on
  // the screen nor what covers it is tested.
  void Click(const char* button) {
    Bar(button)->GetComponent<Engine::Button>()->Click();
    host_.Step(FRAME);
  }

  void Play(eMove move) {
    // The order must match the values of eMove: 0 is right, 1 up, 2 left and 3 down. The move is
    // the index, so it must be one of these four. The arrow's angle in the hint test counts on the
    // same order.
    constexpr Engine::Key KEYS[] = {Engine::Key::Right, Engine::Key::Up, Engine::Key::Left, Engine::Key::Down};
    Tap(KEYS[static_cast<int>(move)]);
  }

  // Declared before the host, so the directory is made first and removed last, and exists for the
  // host's whole life.
  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
};

TEST_F(UndoHintSceneTest, ZBackspaceGamepadXAndTheBarsButtonEachTakeBackAMove) {
  const std::pair<const char*, std::function<void()>> inputs[] = {
      {"Z", [this] { Tap(Engine::Key::Z); }},
      {"Backspace", [this] { Tap(Engine::Key::Backspace); }},
      {"gamepad X", [this] { Tap(Engine::GamepadButton::X); }},
      {"the Undo button", [this] { Click(UndoAndHint::UNDO_BUTTON); }},
  };
  for (const auto& [name, undo] : inputs) {
    SCOPED_TRACE(name);
    Open(LEVEL);
    // Taken after Open in each round, since the reference belongs to the controller of the scene
    // just loaded.
    const std::vector<int>& solution = Controller().LevelSolution();
    // Two moves are played before the undo, and a solution of only two would already have won by
    // then.
    ASSERT_GE(solution.size(), 3u);
    const std::vector<int> start = TopCodes(Field().Board());
    // Compared later with itself, not with zero, so restarts counted earlier do not matter.
    const float restarts = AchievementManager::Instance().GetPropertyValue(AchievementManager::PROPERTY_RESTART_10);
    Play(static_cast<eMove>(solution[0]));
    ASSERT_TRUE(StepUntilIdle());
    const std::vector<int> afterOne = TopCodes(Field().Board());
    Play(static_cast<eMove>(solution[1]));
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(MovesLabel(), "2");

    undo();
    // No wait for an idle field comes first: the undo has to be complete within the frames of the
    // input itself.
    EXPECT_EQ(TopCodes(Field().Board()), afterOne);
    EXPECT_EQ(MovesLabel(), "1");
    EXPECT_EQ(Field().State(), eFieldState::IDLE);
    undo();
    EXPECT_EQ(TopCodes(Field().Board()), start);
    EXPECT_EQ(MovesLabel(), "0");
    undo();
    EXPECT_EQ(TopCodes(Field().Board()), start) << "at the start nothing happens";
    EXPECT_EQ(AchievementManager::Instance().GetPropertyValue(AchievementManager::PROPERTY_RESTART_10), restarts)
        << "an undo is no restart";
    // The undone moves do not count: the solution still wins in its minimum.
    for (const int move : solution) {
      // The wait stands before each move, so none follows the last one, after which the field
      // should be in WIN and not IDLE.
      ASSERT_TRUE(StepUntilIdle());
      Play(static_cast<eMove>(move));
    }
    host_.StepSeconds(1.5f, FRAME);
    EXPECT_EQ(Field().State(), eFieldState::WIN);
    // With a solution of 5 moves the label must say 5; had the two undone moves counted, it would
    // say 7.
    EXPECT_EQ(MovesLabel(), std::to_string(solution.size()));
  }
}

TEST_F(UndoHintSceneTest, UndoAndHintLeaveTheBoardUnderThePauseDialogAlone) {
  Open(LEVEL);
  // One move is played so that there is something to take back; an undo that got through the
  // dialog would bring the label to 0.
  Play(static_cast<eMove>(Controller().LevelSolution()[0]));
  ASSERT_TRUE(StepUntilIdle());
  const std::vector<int> afterOne = TopCodes(Field().Board());
  Tap(Engine::Key::Escape);
  host_.StepSeconds(1.0f, FRAME);
  ASSERT_EQ(Controller().Mode(), GameController::eMode::PAUSED);
  Tap(Engine::Key::Z);
  Tap(Engine::Key::H);
  EXPECT_EQ(TopCodes(Field().Board()), afterOne);
  EXPECT_EQ(MovesLabel(), "1");
  EXPECT_EQ(Assist().Arrow(), nullptr);
}

TEST_F(UndoHintSceneTest, AnUndoWhileThePiecesSlideIsDropped) {
  Open(LEVEL);
  Play(static_cast<eMove>(Controller().LevelSolution()[0]));
  // Play has already run two frames. This makes sure the pieces still slide, as otherwise the undo
  // below would be a legal one.
  ASSERT_EQ(Field().State(), eFieldState::MOVING);
  Tap(Engine::Key::Z);
  ASSERT_TRUE(StepUntilIdle());
  // Checked once the pieces rest, so an undo kept for later would be caught as well as one done at
  // once.
  EXPECT_EQ(MovesLabel(), "1");
}

TEST_F(UndoHintSceneTest, HGamepadYAndTheBarsButtonPointTheArrowAlongTheSolutionUntilTheNextMove) {
  const std::pair<const char*, std::function<void()>> inputs[] = {
      {"H", [this] { Tap(Engine::Key::H); }},
      {"gamepad Y", [this] { Tap(Engine::GamepadButton::Y); }},
      {"the Hint button", [this] { Click(UndoAndHint::HINT_BUTTON); }},
  };
  for (const auto& [name, hint] : inputs) {
    SCOPED_TRACE(name);
    Open(LEVEL);
    const std::vector<int>& solution = Controller().LevelSolution();
    hint();
    ASSERT_TRUE(StepUntilAnswered());
    ASSERT_EQ(Assist().ShownHint().outcome, Hint::Outcome::MOVE);
    // The stored solution is as short as a win can be, so its length is also the solver's count
    // from the start.
    EXPECT_EQ(Assist().ShownHint().movesLeft, static_cast<int>(solution.size()));
    Engine::SceneObject* arrow = Assist().Arrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->ActiveInHierarchy());
    // The shortest win's first move need not be the stored one, but it is one of them.
    const int direction = static_cast<int>(Assist().ShownHint().move);
    // Move 0, right, is no rotation; up is 90 degrees, left 180 and down 270.
    EXPECT_FLOAT_EQ(arrow->LocalRotation(), 90.0f * static_cast<float>(direction));
    EXPECT_FALSE(Bar(UndoAndHint::NO_WIN_TEXT)->ActiveSelf());

    // Plays the move the hint gave and not solution[0]. The two may differ, and the hinted one is
    // sure to bring the count down by one, say from 5 to 4.
    Play(Assist().ShownHint().move);
    EXPECT_EQ(Assist().Arrow(), nullptr) << "the arrow stays after the move";
    ASSERT_TRUE(StepUntilIdle());
    hint();
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(Assist().ShownHint().movesLeft, static_cast<int>(solution.size()) - 1) << "a hint from where the board is";
    Tap(Engine::Key::Z);
    EXPECT_EQ(Assist().Arrow(), nullptr) << "the arrow stays after an undo";
  }
}

// A search overtaken by the game leaves nothing behind, however far it got; a
// search still running when its screen goes ends with it.
TEST_F(UndoHintSceneTest, AHintAskedForJustBeforeAMoveAnUndoOrANewLevelIsGoneAfterIt) {
  const std::pair<const char*, std::function<void()>> overtaken[] = {
      {"a move", [this] { Play(static_cast<eMove>(Controller().LevelSolution()[0])); }},
      {"an undo", [this] { Tap(Engine::Key::Z); }},
  };
  for (const auto& [name, overtake] : overtaken) {
    SCOPED_TRACE(name);
    Open(LEVEL);
    // Gives the undo case a move to take back.
    Play(static_cast<eMove>(Controller().LevelSolution()[0]));
    ASSERT_TRUE(StepUntilIdle());
    // Not Tap, whose second frame would give the search more time to finish. The search must still
    // be running when the game overtakes it.
    host_.PressKey(Engine::Key::H);
    host_.Step(FRAME);
    host_.ReleaseKey(Engine::Key::H);
    ASSERT_TRUE(Assist().Searching());
    overtake();
    EXPECT_FALSE(Assist().Searching());
    ASSERT_TRUE(StepUntilIdle());
    // Half a second more, 30 frames, in which a late answer would put up its arrow.
    host_.StepSeconds(0.5f, FRAME);
    EXPECT_EQ(Assist().Arrow(), nullptr);
    EXPECT_EQ(Assist().ShownHint().outcome, Hint::Outcome::UNKNOWN);
  }
  host_.PressKey(Engine::Key::H);
  host_.Step(FRAME);
  host_.ReleaseKey(Engine::Key::H);
  ASSERT_TRUE(Assist().Searching());
  // The load replaces the scene while its search runs, so the lines after it look at the new
  // scene's UndoAndHint.
  Open(LEVEL + 1);
  EXPECT_FALSE(Assist().Searching());
  EXPECT_EQ(Assist().Arrow(), nullptr);
}

TEST_F(UndoHintSceneTest, ADeadPositionSaysNoWinIsLeft) {
  HintSolver hints;
  // The outcome is tested first, so the solver runs only on positions still in play.
  const std::optional<Line> line = FindLine([&hints](const Board& after, MoveOutcome outcome) {
    return outcome == MoveOutcome::CONTINUES && hints.Next(after).outcome == Hint::Outcome::NO_WIN;
  });
  ASSERT_TRUE(line.has_value()) << "no shipped level has a dead end two moves in";
  Open(line->level);
  Play(line->before[0]);
  ASSERT_TRUE(StepUntilIdle());
  Play(line->last);
  ASSERT_TRUE(StepUntilIdle());
  Tap(Engine::Key::H);
  ASSERT_TRUE(StepUntilAnswered());
  EXPECT_EQ(Assist().ShownHint().outcome, Hint::Outcome::NO_WIN);
  EXPECT_EQ(Assist().Arrow(), nullptr);
  Engine::SceneObject* text = Bar(UndoAndHint::NO_WIN_TEXT);
  ASSERT_TRUE(text->ActiveSelf());
  EXPECT_EQ(text->FindChild("Text")->GetComponent<Engine::Label>()->Text(), "no way to win from here: undo or restart");
  // The undo leaves the dead position, so the text must go with it.
  Tap(Engine::Key::Z);
  EXPECT_FALSE(text->ActiveSelf());
}

TEST_F(UndoHintSceneTest, AfterALossTheFirstUndoOnTheReloadedLevelGoesBackToBeforeTheLosingMove) {
  const std::optional<Line> line =
      FindLine([](const Board&, MoveOutcome outcome) { return IsLoss(outcome); });
  ASSERT_TRUE(line.has_value()) << "no shipped level can be lost on its second move";
  Open(line->level);
  Play(line->before[0]);
  ASSERT_TRUE(StepUntilIdle());
  const std::vector<int> beforeLoss = TopCodes(Field().Board());
  Play(line->last);
  // The loss, the fade and the reload of the scene, then the field's start delay.
  host_.StepSeconds(4.0f, FRAME);
  ASSERT_TRUE(StepUntilIdle());
  // The label starts again at 0 although the moves before the loss can still be undone. The first
  // undo brings it to 1, the move played before the losing one, and the second goes back to the
  // start.
  EXPECT_EQ(MovesLabel(), "0");
  const std::vector<int> start = TopCodes(Field().Board());
  Tap(Engine::Key::Z);
  EXPECT_EQ(TopCodes(Field().Board()), beforeLoss);
  EXPECT_EQ(MovesLabel(), "1");
  Tap(Engine::Key::Z);
  EXPECT_EQ(TopCodes(Field().Board()), start);
}

TEST_F(UndoHintSceneTest, ANewLevelStartsWithNothingToUndo) {
  Open(LEVEL);
  Play(static_cast<eMove>(Controller().LevelSolution()[0]));
  ASSERT_TRUE(StepUntilIdle());
  // Another level, unlike the reload after a loss, must drop the earlier moves.
  Open(LEVEL + 1);
  const std::vector<int> start = TopCodes(Field().Board());
  Tap(Engine::Key::Z);
  EXPECT_EQ(TopCodes(Field().Board()), start);
  EXPECT_EQ(MovesLabel(), "0");
}

// Shares the scene helpers but not the tests: those of the base fixture do not run again here.
class HintPicturesTest : public UndoHintSceneTest {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("PAIRADISE_HINT_PICTURES");
    // Checked before the base SetUp, so a skipped run loads no content. Skipping in SetUp also
    // keeps the test's body from running.
    if (folder == nullptr || *folder == '\0') {
      GTEST_SKIP() << "set PAIRADISE_HINT_PICTURES to a folder to write the pictures";
    }
    folder_ = folder;
    std::filesystem::create_directories(folder_);
    UndoHintSceneTest::SetUp();
  }

  // Draws the game as it stands, without a step, so the caller runs the frames the picture needs
  // first.
  void Picture(const std::string& name) {
    std::string error;
    auto target = Engine::OffscreenTarget::Open(1280, 800, error);
    ASSERT_NE(target, nullptr) << error;
    Engine::DrawFrame(host_.GetRuntime(), target->GetPainter());
    EXPECT_TRUE(target->SavePng(folder_ + "/" + name + ".png", error)) << error;
  }

  std::string folder_;
};

TEST_F(HintPicturesTest, TheArrowOnALevelOfEachWorldAndTheDeadEndsTextInEveryLanguage) {
  for (const int level : {3, 30, 55}) {
    Open(level);
    Tap(Engine::Key::H);
    ASSERT_TRUE(StepUntilAnswered());
    // Twelve frames between the answer and the picture.
    host_.StepSeconds(0.2f, FRAME);
    Picture("hint_level" + std::to_string(level));
  }
  HintSolver hints;
  // Searched once, before the loop, so the pictures of all the languages show the same position.
  const std::optional<Line> line = FindLine([&hints](const Board& after, MoveOutcome outcome) {
    return outcome == MoveOutcome::CONTINUES && hints.Next(after).outcome == Hint::Outcome::NO_WIN;
  });
  ASSERT_TRUE(line.has_value());
  for (const char* language : {"en", "de", "fr", "es", "pl"}) {
    // Set before Open, so the scene loads with the language already chosen.
    ASSERT_TRUE(Engine::Localization::SetLanguage(language));
    Open(line->level);
    Play(line->before[0]);
    ASSERT_TRUE(StepUntilIdle());
    Play(line->last);
    ASSERT_TRUE(StepUntilIdle());
    Tap(Engine::Key::H);
    ASSERT_TRUE(StepUntilAnswered());
    Picture(std::string("no_win_") + language);
  }
}

}  // namespace
