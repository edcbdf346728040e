// The field's state table, played on small drawn boards through the real pieces.
#include <gtest/gtest.h>

#include "achievements/AchievementManager.h"
#include "engine/anim/Animator.h"
#include "engine/files/Files.h"
#include "tests/core/BoardPicture.h"
#include "tests/field/FieldStage.h"

namespace {

using namespace FieldTest;
using GameFieldTest = FieldFixture;
using M = AchievementManager;

// Reads the board's own code for a tile, not the drawn piece, so a test can tell where the rules
// left a fruit whatever its picture is doing. The column comes first, and both count from 0.
int TopAt(GameField& field, int column, int row) { return field.Board().At(column, row).top; }

TEST_F(GameFieldTest, IgnoresMovesForOneSecondAfterLoading) {
  Stage();
  ASSERT_TRUE(Field().LoadLevel(BoardPicture::Level({"a. .. b."})));
  EXPECT_EQ(Field().State(), eFieldState::START_DELAY);
  // 0.95 s plus the single frame after it comes to about 0.967 s, still short of the full second,
  // so the move set in between has to wait.
  host.StepSeconds(0.95f, FRAME);
  Field().SetInput(eMove::RIGHT);
  host.Step(FRAME);
  EXPECT_EQ(Field().State(), eFieldState::START_DELAY);
  EXPECT_EQ(Field().Input(), eMove::RIGHT);
  StepUntil(eFieldState::IDLE);
  // The move given during the delay is cleared by the first idle update that sees it.
  EXPECT_EQ(Field().Input(), eMove::RIGHT);
  // Two frames of slack, about 1.033 s in all, cover the rounding of summed frame times and the
  // frame in which the state changes.
  EXPECT_LE(host.GetRuntime().GetClock().GameTime(), 1.0f + 2 * FRAME);
  // Only this update, the first to begin in the idle state, takes the stored move. That is why the
  // count of board moves is checked after it and not before.
  host.Step(FRAME);
  EXPECT_EQ(Field().State(), eFieldState::MOVING);
  EXPECT_EQ(stage->boardMoves, 1);
}

TEST_F(GameFieldTest, AMoveThatStopsWithoutPairReturnsToIdleOnTheFirstFrameAtRest) {
  Load(BoardPicture::Level({"a. .. b."}));
  Field().SetInput(eMove::RIGHT);
  host.Step(FRAME);
  EXPECT_EQ(Field().State(), eFieldState::MOVING);
  EXPECT_EQ(stage->boardMoves, 1);
  DynamicItem* fruit = stage->Pieces(0).at(0);
  int frames = 0;
  while (Field().State() == eFieldState::MOVING) {
    // Read before the step, so the check below compares the piece at the start of a frame with the
    // field at its end: a piece that already rested must find the field idle once that frame is
    // over.
    const bool wasMoving = fruit->Moving();
    host.Step(FRAME);
    ++frames;
    ASSERT_TRUE(wasMoving || Field().State() == eFieldState::IDLE) << "still moving one frame after the piece rested";
  }
  // The slide's first frame is the one that took the move; a one-tile slide arrives in its
  // 12th, and the field is idle in the 13th: 12 frames after the first.
  EXPECT_EQ(frames, 12);
  EXPECT_EQ(Field().State(), eFieldState::IDLE);
  EXPECT_EQ(Field().Input(), eMove::NO_MOVE);
  EXPECT_FALSE(Field().Board().Moving());
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_FRUIT_HIT), 1);
}

// The first fruit is held by the edge and the second by the first, and the two differ, so a move
// to the left neither shifts nor pairs them. The input must still be cleared, or the field would
// try the same move again in each idle update.
TEST_F(GameFieldTest, AMoveThatMovesNothingStaysIdleCountsNoMoveAndIsDropped) {
  Load(BoardPicture::Level({"a. b. .."}));
  Field().SetInput(eMove::LEFT);
  host.Step(FRAME);
  EXPECT_EQ(Field().State(), eFieldState::IDLE);
  EXPECT_EQ(Field().Input(), eMove::NO_MOVE);
  EXPECT_EQ(stage->boardMoves, 0);
}

// The first fruit slides from column 0 to column 2, where the other stops it. The opposite move is
// given while it is under way.
TEST_F(GameFieldTest, AMoveGivenWhilePiecesTravelIsDroppedNotQueued) {
  Load(BoardPicture::Level({"a. .. .. b."}));
  Field().SetInput(eMove::RIGHT);
  host.Step(FRAME);
  ASSERT_EQ(Field().State(), eFieldState::MOVING);
  Field().SetInput(eMove::LEFT);
  StepUntil(eFieldState::IDLE);
  EXPECT_EQ(Field().Input(), eMove::NO_MOVE);
  // Half a second of idle frames gives a queued move time to show itself. Had the left move been
  // kept, the fruit would have gone back to column 0 and left column 2.
  host.StepFrames(30, FRAME);
  EXPECT_EQ(Field().State(), eFieldState::IDLE);
  EXPECT_EQ(stage->boardMoves, 1);
  EXPECT_EQ(TopAt(Field(), 2, 0), Tile::FRUIT_FIRST);
}

// The left fruit is held by the edge while the right one slides from column 2 to column 1 and
// meets it. No other fruit is on the board, so the pair ends the level.
TEST_F(GameFieldTest, PairingTheLastTwoFruitsWinsAfterOneSecond) {
  Load(BoardPicture::Level({"a. .. a."}));
  Field().SetInput(eMove::LEFT);
  StepUntil(eFieldState::MATCHING);
  ASSERT_EQ(Field().State(), eFieldState::MATCHING);
  // The sound belongs to the pair, not to the fruit: two pieces fade out, one sound is played.
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_PAIR_MATCH), 1);
  for (DynamicItem* fruit : stage->Pieces(0)) {
    EXPECT_TRUE(fruit->FadingOut());
  }
  // Counted from the frame in which matching was first seen, so the slide before it is left out. A
  // second is about 60 frames, with two either way allowed.
  const int frames = StepUntil(eFieldState::WIN);
  EXPECT_EQ(Field().State(), eFieldState::WIN);
  EXPECT_NEAR(frames * FRAME, 1.0f, 2 * FRAME);
  EXPECT_EQ(stage->wins, 1);
  // Final: nothing advances any more, the faded pieces are gone.
  host.StepSeconds(1.0f, FRAME);
  // A whole second after the win the count is still one, so the win is reported once and not in
  // every later update.
  EXPECT_EQ(stage->wins, 1);
  EXPECT_EQ(stage->losses, 0);
  EXPECT_TRUE(Field().DynamicItems().empty());
}

TEST_F(GameFieldTest, APairWhileFruitsRemainReturnsToIdleAfterOneSecond) {
  // The lone fruit in the second row stands between the edge and a wall, so it stays where it is
  // and keeps the level from being won by the pair above it.
  Load(BoardPicture::Level({"a. .. a.", "b. #. .."}));
  Field().SetInput(eMove::LEFT);
  StepUntil(eFieldState::MATCHING);
  ASSERT_EQ(Field().State(), eFieldState::MATCHING);
  // Given while the pair is still fading, this move must be gone by the time the field is idle
  // again, just like one given during a slide.
  Field().SetInput(eMove::RIGHT);
  const int frames = StepUntil(eFieldState::IDLE);
  EXPECT_NEAR(frames * FRAME, 1.0f, 2 * FRAME);
  EXPECT_EQ(Field().Input(), eMove::NO_MOVE);
  EXPECT_EQ(stage->wins, 0);
  // The faded pieces may leave the list shortly after the state changes, so two more frames pass
  // before the pieces are counted.
  host.StepFrames(2, FRAME);
  EXPECT_EQ(stage->Pieces(1).size(), 1u);
  EXPECT_EQ(stage->Pieces(0).size(), 0u);
}

// Both rows close up in the same move, which gives two sounds and a property value of 2: the
// number of pairs made by that one move.
TEST_F(GameFieldTest, TwoPairsInOneMoveSetTheDoubleDateProperty) {
  Load(BoardPicture::Level({"a. .. a.", "b. .. b."}));
  Field().SetInput(eMove::LEFT);
  StepUntil(eFieldState::MATCHING);
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_PAIR_MATCH), 2);
  EXPECT_EQ(M::Instance().GetPropertyValue(M::PROPERTY_DOUBLE_DATE), 2.0f);
  StepUntil(eFieldState::WIN);
  EXPECT_EQ(stage->wins, 1);
}

TEST_F(GameFieldTest, AFruitIntoMudFreezesEveryPieceAndLosesAfterTwoSeconds) {
  // The fruit has one tile to go to the mud and the stone three to the far edge. The stone is
  // therefore still on its way when the fruit arrives, which is what makes the freeze visible.
  Load(BoardPicture::Level({"a. .~ .. ..", "o. .. .. .."}));
  Field().SetInput(eMove::RIGHT);
  StepUntil(eFieldState::DYING);
  ASSERT_EQ(Field().State(), eFieldState::DYING);
  DynamicItem* stone = stage->Pieces(DynamicItem::STONE).at(0);
  EXPECT_FALSE(stone->Moving());
  const float stoneX = stone->Object().LocalPosition().x;
  // Short of the centre of column 3, its destination, so the stone was stopped in mid-slide and
  // did not simply arrive.
  EXPECT_LT(stoneX, Field().Board().GetTileCenterX(3));
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_SPLASH_MUD), 2);
  const int frames = StepUntil(eFieldState::LOST);
  EXPECT_NEAR(frames * FRAME, 2.0f, 2 * FRAME);
  // Compared exactly: through the whole two seconds of dying no update may shift a frozen piece,
  // not even slightly.
  EXPECT_EQ(stone->Object().LocalPosition().x, stoneX);
  EXPECT_EQ(stage->losses, 1);
  host.StepSeconds(1.0f, FRAME);
  EXPECT_EQ(stage->losses, 1);
  EXPECT_EQ(M::Instance().GetPropertyValue(M::PROPERTY_DIRTY), 1.0f);
  EXPECT_EQ(M::Instance().GetPropertyValue(M::PROPERTY_SWAMPTHING), 1.0f);
}

TEST_F(GameFieldTest, AFruitRunningIntoAHedgehogFightsAndLosesAfterOneSecond) {
  // The fruit slides one tile, from column 0 to column 1, and meets the hedgehog standing in
  // column 2.
  Load(BoardPicture::Level({"a. .. H."}));
  Field().SetInput(eMove::RIGHT);
  StepUntil(eFieldState::DYING);
  ASSERT_EQ(Field().State(), eFieldState::DYING);
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_FIGHT), 1);
  // The fight takes the place of the usual sound of a fruit arriving; the two are not played
  // together.
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_FRUIT_HIT), 0);
  EXPECT_TRUE(stage->Pieces(0).at(0)->FadingOut());
  EXPECT_EQ(stage->Pieces(DynamicItem::HEDGEHOG).at(0)->Animator()->StateName(), "HitRight");
  const int frames = StepUntil(eFieldState::LOST);
  EXPECT_NEAR(frames * FRAME, 1.0f, 2 * FRAME);
  EXPECT_EQ(stage->losses, 1);
  EXPECT_EQ(M::Instance().GetPropertyValue(M::PROPERTY_HEDGEHOG_ATTRACTION), 1.0f);
  EXPECT_EQ(M::Instance().GetPropertyValue(M::PROPERTY_HEDGEHOG_DISTURBER), 1.0f);
}

// The fruit already touches the hedgehog, so nothing can shift and no move is counted. The board
// still notes the meeting, and the field acts on it one update later.
TEST_F(GameFieldTest, AFruitPushedAgainstATouchingHedgehogCountsNoMoveYetFightsOnTheNextUpdate) {
  Load(BoardPicture::Level({".. a. H."}));
  Field().SetInput(eMove::RIGHT);
  host.Step(FRAME);
  EXPECT_EQ(Field().State(), eFieldState::IDLE);
  EXPECT_EQ(stage->boardMoves, 0);
  // A direction given in the update that starts the fight is not played.
  Field().SetInput(eMove::LEFT);
  host.Step(FRAME);
  EXPECT_EQ(Field().State(), eFieldState::DYING);
  // The left move would have taken the fruit to column 0. Finding it still in column 1 shows that
  // the fight came before the input.
  EXPECT_EQ(TopAt(Field(), 1, 0), Tile::FRUIT_FIRST);
  EXPECT_EQ(stage->boardMoves, 0);
  // No slide led to this fight, so the hedgehog plays another state than the "HitRight" it shows
  // when a piece runs into it from the left.
  EXPECT_EQ(stage->Pieces(DynamicItem::HEDGEHOG).at(0)->Animator()->StateName(), "HitUp");
  StepUntil(eFieldState::LOST);
  EXPECT_EQ(stage->losses, 1);
}

// The hedgehog reacts to the stone as it does to a fruit, but there is no fight and the level goes
// on. The stone's own arrival sound is left out as well.
TEST_F(GameFieldTest, AStoneIntoAHedgehogOnlyMakesItFlinch) {
  Load(BoardPicture::Level({"o. .. H."}));
  Play(eMove::RIGHT);
  EXPECT_EQ(Field().State(), eFieldState::IDLE);
  EXPECT_EQ(stage->boardMoves, 1);
  EXPECT_EQ(stage->Pieces(DynamicItem::HEDGEHOG).at(0)->Animator()->StateName(), "HitRight");
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_FIGHT), 0);
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_STONE_HIT), 0);
}

TEST_F(GameFieldTest, AnAnteaterSeeingAFruitCatchesItInsteadOfThePair) {
  // The move brings the second fruit from column 3 to column 2, next to its partner in column 1.
  // It would be a pair, but the partner is in the anteater's sight, and that is decided first.
  Load(BoardPicture::Level({"R. a. .. a."}));
  Field().SetInput(eMove::LEFT);
  StepUntil(eFieldState::ANTEATED);
  ASSERT_EQ(Field().State(), eFieldState::ANTEATED);
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_PAIR_MATCH), 0);
  EXPECT_EQ(TopAt(Field(), 1, 0), Tile::FRUIT_FIRST);
  StepUntil(eFieldState::DYING);
  ASSERT_EQ(Field().State(), eFieldState::DYING);
  // The second is counted from the dying state. The time the anteater takes for its catch comes
  // before it and is not part of it.
  const int frames = StepUntil(eFieldState::LOST);
  EXPECT_NEAR(frames * FRAME, 1.0f, 2 * FRAME);
  EXPECT_EQ(stage->losses, 1);
  EXPECT_EQ(M::Instance().GetPropertyValue(M::PROPERTY_ANTEATER_FAVOURITES), 1.0f);
}

// A fruit whose template is missing is not drawn, yet its code is on the board: an anteater
// that sees it still ends the level instead of waiting for a tongue that never comes.
TEST_F(GameFieldTest, AnAnteaterSeeingAFruitThatCouldNotBeDrawnStillLosesTheLevel) {
  // Index 1 is the fruit drawn as "b". The name has to be set before the level is loaded, since
  // loading is what looks for the template and logs the error.
  Stage().SetCharacter(1, "No Such Fruit");
  ASSERT_TRUE(Field().LoadLevel(BoardPicture::Level({"R. .. b. .."})));
  EXPECT_TRUE(host.Logged(Engine::LogLevel::Error, "The template \"No Such Fruit\" does not exist."));
  // The level was loaded directly, so its start delay still has to run out before a move is taken.
  StepUntil(eFieldState::IDLE);
  Field().SetInput(eMove::RIGHT);
  StepUntil(eFieldState::LOST);
  EXPECT_EQ(Field().State(), eFieldState::LOST);
  EXPECT_EQ(stage->losses, 1);
}

// An achievement earned by an event asks for its pop-up only once the field knows the level
// is lost, so nothing the pop-up or the save does can leave the field at play.
struct EarnedEvent {
  // Also becomes the end of the test's name, so it may hold letters and digits only.
  const char* name;
  std::vector<std::string> board;
  eMove move;
  int property;
  // One event short of the achievement: the event adds one, so 9 becomes 10, or 4 becomes 5 for
  // the mud, and the achievement is earned during play.
  float valueBefore;
  // What the field's delay must read when the pop-up is asked for: the full wait before the loss,
  // 2 s for mud and 1 s for the others.
  float delay;
};

void PrintTo(const EarnedEvent& event, std::ostream* out) { *out << event.name; }

class AnEarnedAchievement : public FieldFixture, public ::testing::WithParamInterface<EarnedEvent> {};

TEST_P(AnEarnedAchievement, IsShownOnlyOnceTheFieldIsDying) {
  const EarnedEvent& event = GetParam();
  M::Instance().SetPropertyValue(event.property, event.valueBefore);
  Load(BoardPicture::Level(event.board));
  std::vector<eFieldState> statesShown;
  std::vector<float> delaysShown;
  // State and delay are noted inside the call, because both have moved on by the time the stepping
  // returns. The callback refers to local vectors, so it must not be called once this test has
  // ended.
  stage->onShowAchievement = [&] {
    statesShown.push_back(Field().State());
    delaysShown.push_back(Field().Delay());
  };
  Field().SetInput(event.move);
  StepUntil(eFieldState::LOST);
  // Without at least one pop-up both vectors would be empty and the two comparisons below would
  // pass without checking anything.
  ASSERT_GE(stage->achievementShows, 1);
  EXPECT_EQ(statesShown, std::vector<eFieldState>(statesShown.size(), eFieldState::DYING));
  // An exact match means that none of the delay has run off yet, so the pop-up is asked for before
  // any later update counts it down.
  EXPECT_EQ(delaysShown, std::vector<float>(delaysShown.size(), event.delay));
  EXPECT_EQ(stage->losses, 1);
}

TEST_P(AnEarnedAchievement, WhoseSaveFailsStillLosesTheLevel) {
  const EarnedEvent& event = GetParam();
  M::Instance().SetPropertyValue(event.property, event.valueBefore);
  Load(BoardPicture::Level(event.board));
  // Refusing the rename makes the save fail. The hook is set after loading, so that it covers the
  // play alone.
  Engine::Files::SetBeforeRenameHook([](const std::string&) { return false; });
  Field().SetInput(event.move);
  StepUntil(eFieldState::LOST);
  // The hook is static and would outlive this test, so it is taken out before the checks.
  Engine::Files::SetBeforeRenameHook({});
  EXPECT_EQ(Field().State(), eFieldState::LOST);
  EXPECT_EQ(stage->losses, 1);
  EXPECT_GE(stage->achievementShows, 1);
  // The achievement counts as unlocked in memory even though it could not be written.
  EXPECT_TRUE(M::Instance().IsAchievementUnlocked(event.property));
}

INSTANTIATE_TEST_SUITE_P(
    GameFieldTest, AnEarnedAchievement,
    ::testing::Values(
        EarnedEvent{"Hedgehog", {"a. .. H."}, eMove::RIGHT, M::PROPERTY_HEDGEHOG_DISTURBER, 9.0f, 1.0f},
        EarnedEvent{"Mud", {"a. .~ .."}, eMove::RIGHT, M::PROPERTY_DIRTY, 4.0f, 2.0f},
        EarnedEvent{"Anteater", {"R. .. .. a."}, eMove::LEFT, M::PROPERTY_ANTEATER_FAVOURITES, 9.0f, 1.0f}),
    [](const ::testing::TestParamInfo<EarnedEvent>& param) { return std::string(param.param.name); });

}  // namespace
