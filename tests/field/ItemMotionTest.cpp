// The pieces' motion in game time: constant acceleration after the start delay, the snap
// onto the tile, the hit sounds and the fade-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "tests/core/BoardPicture.h"
#include "tests/field/FieldStage.h"

namespace {

using namespace FieldTest;
using ItemMotionTest = FieldFixture;

struct Slide {
  int tiles;
  // The number of frames stepped after the one that took the move, up to and including the one in
  // which the piece comes to rest.
  int arrivalFrame;
};

void PrintTo(const Slide& s, std::ostream* os) { *os << s.tiles << " tiles"; }

// Runs the same slide for several lengths. Since the speed grows on the way, four tiles take 23
// frames and not four times the 12 of a single one.
class ASlide : public FieldFixture, public ::testing::WithParamInterface<Slide> {};

// About the square root of the distance over 25.6: 0.19 s for a tile, 0.38 s for four, 0.51 s for seven.
TEST_P(ASlide, ArrivesInTheFrameItsDistanceIsCoveredAndSnapsOntoTheTile) {
  const Slide slide = GetParam();
  std::string row = "a.";
  // One free tile is added for each tile of the slide: for 4 the row has five columns, and the
  // fruit ends in column 4, against the edge.
  for (int tile = 0; tile < slide.tiles; ++tile) {
    row += " ..";
  }
  Load(BoardPicture::Level({row}));
  DynamicItem* fruit = stage->Pieces(0).at(0);
  const float destination = Field().Board().GetTileCenterX(slide.tiles);
  Field().SetInput(eMove::RIGHT);
  host.Step(FRAME);
  ASSERT_TRUE(fruit->Moving());
  float last = fruit->Object().LocalPosition().x;
  // Stops one frame before the expected arrival. In each of these frames the piece must have
  // gained ground, be short of its destination and still count as moving, so an early arrival
  // fails as surely as a late one.
  for (int frames = 1; frames < slide.arrivalFrame; ++frames) {
    host.Step(FRAME);
    const float x = fruit->Object().LocalPosition().x;
    ASSERT_GT(x, last) << "frame " << frames;
    ASSERT_LT(x, destination) << "frame " << frames;
    ASSERT_TRUE(fruit->Moving()) << "frame " << frames;
    last = x;
  }
  host.Step(FRAME);
  EXPECT_FALSE(fruit->Moving());
  // Exact equality holds only because the piece is put on the tile's centre at the end; a position
  // summed up frame by frame would hardly hit it.
  EXPECT_EQ(fruit->Object().LocalPosition().x, destination);
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_FRUIT_HIT), 1);
  EXPECT_EQ(fruit->Animator()->StateName(), "HeadRight");
}

INSTANTIATE_TEST_SUITE_P(ItemMotionTest, ASlide, ::testing::Values(Slide{1, 12}, Slide{4, 23}, Slide{7, 30}),
                         [](const ::testing::TestParamInfo<Slide>& param) {
                           // A test name may not contain spaces, so this one differs from the text
                           // printed for the parameter.
                           return std::to_string(param.param.tiles) + "Tiles";
                         });

TEST_F(ItemMotionTest, ALineOfPiecesSetsOffOneDelayApartFromTheFront) {
  Load(BoardPicture::Level({"a. b. c. d. o. .. .. .."}));
  // Ordered from the front for a move to the right: the stone in column 4 leads and the first
  // fruit comes last. The index is thus the number of delays a piece waits.
  const std::vector<DynamicItem*> line = {stage->Pieces(DynamicItem::STONE).at(0), stage->Pieces(3).at(0),
                                          stage->Pieces(2).at(0), stage->Pieces(1).at(0), stage->Pieces(0).at(0)};
  std::vector<float> start;
  for (const DynamicItem* piece : line) {
    start.push_back(piece->Object().LocalPosition().x);
  }
  Field().SetInput(eMove::RIGHT);
  host.Step(FRAME);
  // Frames are counted from 1, so -1 safely means that nothing has been seen yet.
  std::vector<int> firstMove(line.size(), -1);
  std::vector<int> arrival(line.size(), -1);
  for (int frames = 1; frames < 120; ++frames) {
    host.Step(FRAME);
    for (std::size_t i = 0; i < line.size(); ++i) {
      // A waiting piece keeps its position to the last bit, so any difference at all marks its
      // first step.
      if (firstMove[i] < 0 && line[i]->Object().LocalPosition().x != start[i]) {
        firstMove[i] = frames;
      }
      // A piece has to count as moving while it waits out its delay; otherwise its arrival would
      // be noted before it had set off.
      if (arrival[i] < 0 && !line[i]->Moving()) {
        arrival[i] = frames;
      }
    }
  }
  // 0.05 s between neighbours is three frames at 60 frames a second; a delay summed from
  // float frame times may run out one frame late. Every piece travels three tiles in 19 frames.
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The leader is due in frame 1, the next piece in frame 4 and the fifth in frame 13.
    const int onTime = 1 + 3 * static_cast<int>(i);
    EXPECT_GE(firstMove[i], onTime) << i;
    EXPECT_LE(firstMove[i], onTime + 1) << i;
    // Measured from the piece's own first step, so a delay that ran out a frame late does not
    // change it.
    EXPECT_EQ(arrival[i] - firstMove[i], 19) << i;
  }
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_STONE_HIT), 1);
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_FRUIT_HIT), 4);
}

TEST_F(ItemMotionTest, AStartDelayHoldsThePieceForItsFramesAndItMovesInTheNext) {
  Load(BoardPicture::Level({"a. .. .."}));
  DynamicItem* fruit = stage->Pieces(0).at(0);
  const float x = fruit->Object().LocalPosition().x;
  // The destination is set before the piece is started, and keeps the present height so that the
  // slide is purely horizontal. The field is not stepped here; the updates are made by hand with
  // round times.
  fruit->SetDestination(Field().Board().GetTileCenterX(2), fruit->Object().LocalPosition().y);
  fruit->SetMoving(true, 0.05f);
  // Two updates of 0.025 s use up the 0.05 s without moving the piece. The result is true during
  // the wait too, as the piece is not finished.
  EXPECT_TRUE(fruit->UpdateItem(0.025f));
  EXPECT_TRUE(fruit->UpdateItem(0.025f));
  EXPECT_EQ(fruit->Object().LocalPosition().x, x);
  EXPECT_TRUE(fruit->UpdateItem(0.025f));
  EXPECT_GT(fruit->Object().LocalPosition().x, x);
}

TEST_F(ItemMotionTest, StopMovingLeavesPiecesWhereTheyAre) {
  Load(BoardPicture::Level({"a. .. .. .."}));
  DynamicItem* fruit = stage->Pieces(0).at(0);
  Field().SetInput(eMove::RIGHT);
  // Even a single tile takes 12 frames, so after 8 the piece is well short of the third.
  host.StepFrames(8, FRAME);
  Field().StopMoving();
  const float x = fruit->Object().LocalPosition().x;
  host.StepFrames(10, FRAME);
  EXPECT_FALSE(fruit->Moving());
  EXPECT_EQ(fruit->Object().LocalPosition().x, x);
  EXPECT_LT(x, Field().Board().GetTileCenterX(3));
}

TEST_F(ItemMotionTest, APieceWithBothHedgehogAndMudMarksReactsOnlyToTheHedgehog) {
  Load(BoardPicture::Level({"a. .. H."}));
  DynamicItem* fruit = stage->Pieces(0).at(0);
  // This board has no mud, so the mark is set by hand to give the piece both at once. The
  // hedgehog's must win, with a single fight and no splash.
  fruit->SetMud(true);
  Field().SetInput(eMove::RIGHT);
  StepUntil(eFieldState::LOST);
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_FIGHT), 1);
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_SPLASH_MUD), 0);
}

TEST_F(ItemMotionTest, AFadingPieceIsFinishedInTheUpdateItsSecondRunsOut) {
  Load(BoardPicture::Level({"a. .."}));
  DynamicItem* fruit = stage->Pieces(0).at(0);
  fruit->SetFadeOut();
  EXPECT_EQ(fruit->Animator()->StateName(), "FadeOut");
  // Three updates of 0.3 s reach 0.9 s and the piece lives on. The next 0.1 s completes the
  // second, and false reports that it is finished.
  for (int update = 0; update < 3; ++update) {
    EXPECT_TRUE(fruit->UpdateItem(0.3f));
  }
  EXPECT_FALSE(fruit->UpdateItem(0.1f));
}

TEST_F(ItemMotionTest, AFruitFadingOutAfterAPairIgnoresTheEndOfAnAnimation) {
  Load(BoardPicture::Level({"a. .. a."}));
  Field().SetInput(eMove::LEFT);
  StepUntil(eFieldState::MATCHING);
  DynamicItem* fruit = stage->Pieces(0).at(0);
  ASSERT_TRUE(fruit->FadingOut());
  // Called by hand, as if an animation had just ended. For a fruit that is not fading this leads
  // back to "Idle"; here it must leave the fade-out alone.
  fruit->OnAnimationFinished(*fruit->Animator());
  EXPECT_EQ(fruit->Animator()->StateName(), "FadeOut");
}

TEST_F(ItemMotionTest, AnIdleEffectEndsBackInTheRestState) {
  Load(BoardPicture::Level({"a. .."}));
  DynamicItem* fruit = stage->Pieces(0).at(0);
  fruit->Animator()->Play("Blink");
  fruit->OnAnimationFinished(*fruit->Animator());
  EXPECT_EQ(fruit->Animator()->StateName(), "Idle");
}

TEST_F(ItemMotionTest, AStoneHasNoAnimationsYetSoundsItsArrival) {
  Load(BoardPicture::Level({"o. .."}));
  DynamicItem* stone = stage->Pieces(DynamicItem::STONE).at(0);
  // Code that plays states on a piece has to allow for a missing animator; the arrival sound must
  // not depend on one.
  EXPECT_EQ(stone->Animator(), nullptr);
  Play(eMove::RIGHT);
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_STONE_HIT), 1);
  EXPECT_EQ(stage->SoundCount(GameScreenServices::SFX_FRUIT_HIT), 0);
}

}  // namespace
