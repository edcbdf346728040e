// Where the level selection leads: worlds, a level in the game screen, back to the menu,
// and where it opens, also after a restart.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progress/SaveGame.h"
#include "tests/menus/LevelsFixture.h"

namespace {

using State = LevelsController::eLevelsState;

// Drives the level selection through the headless host and checks where its presses lead. A test
// writes stars and the level to load into the record, opens the scene, which takes its world from
// them, then presses, steps frames and reads the controller, the overlay or the game screen. A
// world switch runs from IDLE through IN and OUT back to IDLE, with the world changing between the
// two flights. A level index is the world times 21 plus the sign's id, so 25 is sign 4 of world 1.
class LevelsFlowTest : public LevelsFixture {
 public:
  static std::string WorldName() {
    Engine::SceneObject* label = nullptr;
    for (Engine::Label* candidate : Engine::FindAll<Engine::Label>()) {
      if (candidate->Object().Name() == "World Name") {
        label = &candidate->Object();
      }
    }
    return label != nullptr ? label->GetComponent<Engine::Label>()->Text() : "(no label)";
  }
  static float Tint(int world) { return Icon(world).Image()->GetColor().r; }
  // Steps until the game screen runs, or gives up after seconds.
  GameController* StepUntilGame(float seconds = 1.0f) {
    // The wait is counted in frames of 1/60 s, so one second gives about 60 tries. On giving up
    // the result is null, which callers have to assert on before using it.
    for (float waited = 0.0f; waited < seconds && Game() == nullptr; waited += FRAME) {
      Host().Step(FRAME);
    }
    // One frame more for the game screen to start.
    Host().Step(FRAME);
    return Game();
  }
};

TEST_F(LevelsFlowTest, TheSelectionOpensOnTheWorldOfTheLevelToLoad) {
  struct Case {
    int levelIndex;
    int openWorlds;  // the worlds whose first level is open, from world 0 on
    int world;
  };
  // With 21 levels to a world, 44 lies in world 2, 25 in world 1 and 20, the last of its world, in
  // world 0. In the last two cases world 2 is shut, so level 44 falls back to the highest open
  // world, 1 and then 0.
  const Case cases[] = {{44, 3, 2}, {25, 3, 1}, {20, 3, 0}, {44, 2, 1}, {44, 1, 0}};
  const char* const NAMES[] = {"Sunny Meadow", "Dusk Town", "Night Shore"};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.levelIndex) + ", open worlds " + std::to_string(c.openWorlds));
    // OpenWorldsUpTo opens levels but locks none, so a case with fewer open worlds needs the fresh
    // record of a new run.
    StartRun();
    OpenWorldsUpTo(c.openWorlds - 1);
    Globals::Instance().SetLevelIndexToLoad(c.levelIndex);
    EXPECT_EQ(OpenAndSettle().GameWorld(), c.world);
    EXPECT_EQ(WorldName(), NAMES[c.world]);
  }
}

TEST_F(LevelsFlowTest, AnotherWorldsIconFliesTheSignsInSwitchesTheWorldAndFliesThemOut) {
  OpenWorldsUpTo(2);
  // Level 42 gets three stars and 43 stays locked, so a gold sign 0 and a shut sign 1 below prove
  // the signs were refilled for world 2.
  SetStars(2 * PER_WORLD, {3});
  LevelsController& controller = OpenAndSettle();
  EXPECT_FLOAT_EQ(Tint(0), 1.0f);
  Click(Icon(2).Object());
  EXPECT_EQ(controller.State(), State::IN);
  EXPECT_EQ(controller.GameWorld(), 0) << "the old signs fly in first";
  Host().StepSeconds(LevelsController::TRANSITION_TIME);
  EXPECT_EQ(controller.State(), State::OUT);
  EXPECT_EQ(controller.GameWorld(), 2);
  EXPECT_EQ(WorldName(), "Night Shore");
  EXPECT_FLOAT_EQ(Tint(0), 0.625f) << "the world left keeps the grey";
  EXPECT_EQ(Sign(0).Object().GetComponent<Engine::Image>()->GetSprite(), Engine::Sprites::Get("ui/sign_gold"));
  EXPECT_FALSE(Sign(1).GetButton()->IsPressable());
  Host().StepSeconds(LevelsController::TRANSITION_TIME);
  EXPECT_EQ(controller.State(), State::IDLE);
  EXPECT_FLOAT_EQ(Tint(2), 1.0f);
}

TEST_F(LevelsFlowTest, AWorldWhoseFirstLevelIsLockedCannotBeEntered) {
  // Levels 0 to 19 get three stars, which leaves level 21, the first of world 1, untouched. The
  // parentheses matter: braces would make a vector of the two values 20 and 3.
  SetStars(0, std::vector<int>(PER_WORLD - 1, 3));
  LevelsController& controller = OpenAndSettle();
  Click(Icon(1).Object());
  // The direct call goes past the icon and its button, so the controller itself has to refuse the
  // world.
  controller.OnWorldSelected(2);
  Host().StepSeconds(LevelsController::TRANSITION_TIME);
  EXPECT_EQ(controller.State(), State::IDLE);
  EXPECT_EQ(controller.GameWorld(), 0);
}

TEST_F(LevelsFlowTest, TheShownWorldsIconAndPressesDuringAFlightChangeNothing) {
  OpenWorldsUpTo(2);
  LevelsController& controller = Open();
  Host().StepSeconds(0.1f);
  controller.OnWorldSelected(1);
  EXPECT_EQ(controller.State(), State::OUT) << "a world press during the fly-out";
  Host().StepSeconds(LevelsController::TRANSITION_TIME);
  Click(Icon(0).Object());
  EXPECT_EQ(controller.State(), State::IDLE) << "the shown world's own icon";
  Click(Icon(1).Object());
  Host().Step(FRAME);
  // World 2 and sign 0 are both open, so the flight is the one reason to refuse them. If this
  // press were taken, the world after the fly-in would be 2.
  Click(Icon(2).Object());
  Click(Sign(0).Object());
  Host().StepSeconds(LevelsController::TRANSITION_TIME);
  EXPECT_EQ(controller.GameWorld(), 1) << "the first world pressed, not the one pressed during the flight";
  Host().StepSeconds(LevelsController::TRANSITION_TIME);
  EXPECT_TRUE(InLevels()) << "a sign pressed during a flight starts nothing";
  EXPECT_FALSE(controller.Leaving());
}

TEST_F(LevelsFlowTest, AnOpenSignStartsItsLevelInTheGameScreenThroughTheBlackOverlay) {
  OpenWorldsUpTo(1);
  SetStars(PER_WORLD, {3, 2, 1, 0, 0});
  Globals::Instance().SetLevelIndexToLoad(PER_WORLD);
  LevelsController& controller = OpenAndSettle();
  Click(Sign(4).Object());
  EXPECT_TRUE(controller.Leaving());
  EXPECT_EQ(Globals::Instance().LevelIndexToLoad(), 25);
  EXPECT_TRUE(Overlay().ActiveSelf());
  // Click has already stepped its two frames, so the fade has begun but is not yet over.
  const float midway = Overlay().GetComponent<Engine::CanvasGroup>()->Alpha();
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  GameController* game = StepUntilGame();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->World(), 1);
  EXPECT_EQ(game->Level(), 4);
}

TEST_F(LevelsFlowTest, ALockedSignStartsNothing) {
  LevelsController& controller = OpenAndSettle();
  Click(Sign(1).Object());
  Host().StepSeconds(LevelsController::FADE_TIME + 0.1f);
  EXPECT_FALSE(controller.Leaving());
  EXPECT_TRUE(InLevels());
}

TEST_F(LevelsFlowTest, BackReturnsToTheMenuByButtonKeyAndGamepad) {
  struct Case {
    const char* name;
    std::function<void(LevelsFlowTest&)> press;
  };
  const Case cases[] = {
      {"back button", [](LevelsFlowTest& t) { t.Click(BackButton().Object()); }},
      {"Escape", [](LevelsFlowTest& t) { t.Tap(Engine::Key::Escape); }},
      {"AC Back", [](LevelsFlowTest& t) { t.Tap(Engine::Key::AcBack); }},
      {"gamepad B", [](LevelsFlowTest& t) { t.Pad(Engine::GamepadButton::B); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new run sets menuLoads_ back to 0 and drops the menu the last case ended in, so one load
    // is expected per case.
    StartRun();
    OpenAndSettle();
    c.press(*this);
    Host().StepSeconds(LevelsController::FADE_TIME + 0.1f);
    EXPECT_FALSE(InLevels());
    EXPECT_EQ(menuLoads_, 1);
  }
}

TEST_F(LevelsFlowTest, BackDuringTheSignsFlightStillReturnsToTheMenu) {
  // Open steps a single frame, so the signs are still flying when Escape comes. Unlike signs and
  // worlds, going back is not held up by a flight.
  Open();
  Tap(Engine::Key::Escape);
  Host().StepSeconds(LevelsController::FADE_TIME + 0.1f);
  EXPECT_EQ(menuLoads_, 1);
}

TEST_F(LevelsFlowTest, AfterARestartTheSelectionOpensOnTheWorldOfTheLevelPlayedLast) {
  OpenWorldsUpTo(1);
  SetStars(PER_WORLD, {2, 1, 0});
  // The stars have to be on disk, or world 1 would be shut after the restart. The level to load is
  // set after this save, and the test saves no more, so the 23 read later comes from starting sign
  // 2.
  Globals::Instance().Save();
  Globals::Instance().SetLevelIndexToLoad(PER_WORLD);
  OpenAndSettle();
  Click(Sign(2).Object());
  ASSERT_NE(StepUntilGame(), nullptr);

  StartRun();
  EXPECT_EQ(Globals::Instance().LastLoadedLevel(), 23);
  LevelsController& controller = OpenAndSettle();
  EXPECT_EQ(controller.GameWorld(), 1);
  EXPECT_EQ(Focused(), Sign(2).GetButton()) << "the keys start on the sign played last";
}

TEST_F(LevelsFlowTest, TheLevelTheGameMovesOnToIsTheOneANewRunOpensOn) {
  OpenWorldsUpTo(1);
  SetStars(PER_WORLD, {2, 0});
  // The win dialog's next level, saved with the win.
  Globals::Instance().SetLevelIndexToLoad(PER_WORLD + 1);
  Globals::Instance().Save();
  StartRun();
  EXPECT_EQ(Globals::Instance().LevelIndexToLoad(), PER_WORLD + 1);
  EXPECT_EQ(OpenAndSettle().GameWorld(), 1);
}

}  // namespace
