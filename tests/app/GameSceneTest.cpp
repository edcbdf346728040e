// The game screen as the player meets it: the real scene built from the shipped content,
// played with the arrow keys through the headless host at a fixed frame time.
#include <gtest/gtest.h>

#include "tests/app/GameSceneFixture.h"

#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "app/Scenes.h"
#include "core/Move.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "field/GameField.h"
#include "field/Layers.h"
#include "progress/Globals.h"
#include "progress/SaveGame.h"
#include "scenery/Sky.h"
#include "scenery/Waves.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "screen/dialogs/Dialog.h"
#include "tests/progress/DataDirectory.h"

namespace {

using Engine::LogLevel;

constexpr float FRAME = 1.0f / 60.0f;
// The opening fade and the field's own start delay, with a frame to spare.
constexpr float OPENING_SECONDS = GameController::FADE_TIME + 1.0f + 0.1f;

using GameSceneTest = GameSceneFixture;

TEST_F(GameSceneTest, ALevelOfEachWorldBuildsWithItsSceneryAndNoError) {
  struct Case {
    int level;
    bool clouds;
    bool sunRays;
    bool waves;
  };
  // One level from each world of 21: 25 is level 4 of world 1, and 50 is 2 * 21 + 8, level 8 of
  // world 2.
  const Case cases[] = {{0, true, true, false}, {25, true, false, false}, {50, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Emptied for each level, so a message is charged to the level that logged it.
    host_.ClearLog();
    GameController& controller = Open(c.level);
    host_.StepSeconds(OPENING_SECONDS);
    EXPECT_EQ(controller.World(), c.level / GameController::LEVELS_PER_WORLD);
    EXPECT_EQ(controller.Level(), c.level % GameController::LEVELS_PER_WORLD);
    EXPECT_GT(controller.GetLayers().Items()->ChildCount(), 0u);
    EXPECT_GT(controller.GetLayers().FloorTiles()->ChildCount() + controller.GetLayers().Items()->ChildCount(), 0u);
    EXPECT_EQ(!Engine::FindAll<Waves>().empty(), c.waves);
    // The search includes inactive objects, since a world may have its sky switched off and must
    // still have exactly one.
    const auto skies = Engine::FindAll<Sky>(true);
    ASSERT_EQ(skies.size(), 1u);
    // The first cloud's speed stands for the clouds as a whole: it is 0 in a world without them.
    EXPECT_EQ(skies.front()->CloudSpeed(0) != 0.0f, c.clouds);
    EXPECT_EQ(MinMovesLabel(), std::to_string(controller.GetLevelStats().MinMoves()));
    EXPECT_EQ(MovesLabel(), "0");
    EXPECT_EQ(controller.Field().State(), eFieldState::IDLE);
    EXPECT_TRUE(host_.LogTexts(LogLevel::Error).empty()) << host_.LogTexts(LogLevel::Error).front();
    EXPECT_TRUE(host_.LogTexts(LogLevel::Warning).empty()) << host_.LogTexts(LogLevel::Warning).front();
  }
}

TEST_F(GameSceneTest, TheOpeningFadeHoldsTheFieldThenTheOverlayGoes) {
  GameController& controller = Open(0);
  // Open() has already stepped one frame, so the count starts at 1.
  int frames = 1;
  while (controller.InputBlocked() && frames < 60) {
    host_.Step(FRAME);
    ++frames;
  }
  // The fade of 0.3 s is 18 frames at 60 a second, give or take one.
  EXPECT_NEAR(static_cast<float>(frames) * FRAME, GameController::FADE_TIME, FRAME);
  EXPECT_FLOAT_EQ(controller.GetLevelStats().LevelTime(), 0.0f);
  // The field's own delay begins only after the fade, so the two times add up and do not overlap.
  EXPECT_EQ(controller.Field().State(), eFieldState::START_DELAY);
  const auto overlays = Engine::FindAll<Engine::CanvasGroup>(true);
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_FALSE(overlays.front()->Object().ActiveSelf());
  host_.Step(FRAME);
  // The level's clock stood still during the fade and now counts exactly the first frame of play.
  EXPECT_FLOAT_EQ(controller.GetLevelStats().LevelTime(), FRAME);
}

// A screen reached by a scene change exists for the rest of a frame before it starts: it
// must not claim to be in play then, or a player's first arrows (and a test's wait) meet a
// screen with no level loaded.
TEST_F(GameSceneTest, AScreenNotYetStartedIsOpeningAndTakesItsFirstMoveOnceInPlay) {
  Globals::Instance().SetLevelIndexToLoad(0);
  // This asks for the scene, which is then built at the end of the next frame. Open() loads at
  // once and steps, so it would pass over the state tested here.
  ASSERT_TRUE(Engine::Scenes::Load(GAME_SCENE));
  host_.Step(FRAME);
  ASSERT_EQ(Engine::FindAll<GameController>().size(), 1u) << "built at the end of the frame";
  EXPECT_EQ(Controller().Mode(), GameController::eMode::OPENING);
  EXPECT_TRUE(Controller().InputBlocked());

  for (int frames = 0; Controller().Mode() != GameController::eMode::PLAYING && frames < 60; ++frames) {
    host_.Step(FRAME);
  }
  ASSERT_EQ(Controller().Mode(), GameController::eMode::PLAYING);
  ASSERT_FALSE(Controller().LevelSolution().empty()) << "in play with its level loaded";
  ASSERT_TRUE(StepUntilIdle());
  // A move from the solution is one the board can make, so it must be counted.
  Press(static_cast<eMove>(Controller().LevelSolution().front()));
  EXPECT_EQ(MovesLabel(), "1");
}

TEST_F(GameSceneTest, SoundsPlayOnlyWithTheSoundSettingOnAndUnplayedIdsKeepTheirClips) {
  // The counts below take in every sound playing, so whatever an earlier test left is stopped
  // first.
  Engine::Audio::Shutdown();
  GameController& controller = Open(0);
  // Without a device no sound could play, and the check for silence would pass with the setting
  // ignored.
  ASSERT_TRUE(Engine::Audio::Available()) << "the tests run with SDL_AUDIODRIVER=dummy";
  Globals::Instance().SetSoundOn(false);
  for (int id = 0; id < GameScreenServices::SFX_COUNT; ++id) {
    controller.PlaySound(id);
  }
  EXPECT_EQ(Engine::Audio::PlayingSoundCount(), 0);
  Globals::Instance().SetSoundOn(true);
  controller.PlaySound(GameScreenServices::SFX_STAR_POP);
  EXPECT_EQ(Engine::Audio::PlayingSoundCount(), 1);
  Engine::Audio::Shutdown();
}

TEST_F(GameSceneTest, AnArrowKeyMakesAMoveAndAKeyDuringTheMoveIsDropped) {
  GameController& controller = Open(1);
  ASSERT_TRUE(StepUntilIdle());
  Press(eMove::RIGHT);
  EXPECT_NE(controller.Field().State(), eFieldState::IDLE);
  EXPECT_EQ(controller.GetLevelStats().Moves(), 1);
  EXPECT_EQ(MovesLabel(), "1");
  // The pieces are still moving, so this key is dropped and not kept for later: the LEFT below
  // brings the count to 2, not 3.
  Press(eMove::UP);
  EXPECT_EQ(controller.GetLevelStats().Moves(), 1);
  ASSERT_TRUE(StepUntilIdle());
  Press(eMove::LEFT);
  EXPECT_EQ(controller.GetLevelStats().Moves(), 2);
  EXPECT_EQ(MovesLabel(), "2");
}

TEST_F(GameSceneTest, ALostLevelFadesOutAndStartsAgain) {
  // Level 15: the fruit beside the hedgehog runs into it on the first move to the right.
  GameController& lost = Open(15);
  ASSERT_TRUE(StepUntilIdle());
  Press(eMove::RIGHT);
  // The hedgehog's trophy holds the field until its pop-up is closed.
  StepClosingPopUps(5.0f);
  GameController& again = Controller();
  // The reload is seen by the new address; the lost controller went with its scene and must not be
  // used.
  EXPECT_NE(&again, &lost);
  EXPECT_EQ(again.World() * GameController::LEVELS_PER_WORLD + again.Level(), 15);
  EXPECT_EQ(again.GetLevelStats().Moves(), 0);
  // A level not yet opened holds -1, and a loss changes nothing in that record.
  EXPECT_EQ(Globals::Instance().GetLevelStats(15)->stars, -1);
}

TEST_F(GameSceneTest, AWinKeepsTheBestStarsUnlocksTheNextLevelAndOpensIt) {
  // One star is stored beforehand, so the 3 read back later shows a better result replacing a
  // worse one.
  Globals::Instance().GetLevelStats(20)->stars = 1;
  GameController& controller = Open(20);
  const std::vector<int> solution = controller.LevelSolution();
  ASSERT_FALSE(solution.empty());
  for (const int move : solution) {
    ASSERT_TRUE(StepUntilIdle());
    Press(static_cast<eMove>(move));
  }
  StepClosingPopUps(3.0f);
  // Read back before any button is pressed, so the result must have been saved during the win
  // presentation and not by the choice.
  SaveGame::Instance().Load();
  EXPECT_EQ(Globals::Instance().GetLevelStats(20)->stars, 3);
  EXPECT_EQ(Globals::Instance().GetLevelStats(21)->stars, 0);
  StepUntilMode(GameController::eMode::WIN_CHOICE);
  Tap(Engine::Key::Enter);
  // Covers the dialog's way out and the fade, with a second POP_TIME to spare.
  host_.StepSeconds(2.0f * Dialog::POP_TIME + GameController::FADE_TIME);
  EXPECT_EQ(Globals::Instance().LevelIndexToLoad(), 21);
  // Index 21 is the first level of the second world: 21 / 21 = 1 and 21 % 21 = 0.
  EXPECT_EQ(Controller().World(), 1);
  EXPECT_EQ(Controller().Level(), 0);
}

}  // namespace
