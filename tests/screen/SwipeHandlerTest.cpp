/*
 * Feeds presses, ticks and releases to a SwipeHandler and checks which direction it reports
 * through its callback. Time reaches the handler only through Tick, so the number of ticks between
 * OnDown and OnUp is the length of the gesture. The table of gestures fixes the limits of
 * distance, direction and duration. The separate tests cover what a table row cannot express: a
 * press over a control, a second press and a release with no press before it.
 */
#include "screen/SwipeHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Plays one gesture the way the controller samples it: the press frame ticks after OnDown,
// the release frame's OnUp comes before its tick.
struct Gesture {
  std::string name;
  Engine::Vec2 from;
  Engine::Vec2 to;
  int framesHeld;
  // NO_MOVE here means that the callback is not called at all, not that it is called with NO_MOVE.
  eMove expected;
};

// GoogleTest finds this by its name and argument type and prints the gesture's name in failures
// instead of its raw bytes.
void PrintTo(const Gesture& g, std::ostream* os) { *os << g.name; }

void Play(SwipeHandler& handler, const Gesture& g) {
  handler.OnDown(g.from);
  for (int frame = 0; frame < g.framesHeld; ++frame) {
    handler.Tick(FRAME);
  }
  handler.OnUp(g.to);
  handler.Tick(FRAME);
}

class SwipeHandlerTest : public ::testing::TestWithParam<Gesture> {};

// Collecting the moves in a list also catches a direction reported twice, for example once by OnUp
// and again by the tick that follows it.
TEST_P(SwipeHandlerTest, RecognisesAtMostOneDirection) {
  std::vector<eMove> seen;
  SwipeHandler handler([&seen](eMove move) { seen.push_back(move); });
  Play(handler, GetParam());
  if (GetParam().expected == eMove::NO_MOVE) {
    EXPECT_TRUE(seen.empty());
  } else {
    EXPECT_EQ(seen, std::vector<eMove>{GetParam().expected});
  }
  EXPECT_FALSE(handler._pointerDown);
}

// Travel must exceed 50 along the larger axis: 51 counts, 50 does not. From (100, 100) to (190,
// 160) it is 90 across and 60 up, so the larger decides and the move is RIGHT; equal travel gives
// nothing. At 60 frames a second one tick (about 17 ms) is too short, two (33 ms) are enough and
// 61 (1.02 s) are too long.
INSTANTIATE_TEST_SUITE_P(
    Gestures, SwipeHandlerTest,
    ::testing::Values(
        Gesture{"Right51", {100, 100}, {151, 100}, 10, eMove::RIGHT},
        Gesture{"Left51", {200, 100}, {149, 100}, 10, eMove::LEFT},
        Gesture{"RightExactly50IsTooShort", {100, 100}, {150, 100}, 10, eMove::NO_MOVE},
        // y grows upwards on screen, so travelling up the screen is UP.
        Gesture{"UpTheScreen", {100, 100}, {100, 200}, 10, eMove::UP},
        Gesture{"DownTheScreen", {100, 200}, {100, 100}, 10, eMove::DOWN},
        Gesture{"DiagonalIsNothing", {100, 100}, {200, 200}, 10, eMove::NO_MOVE},
        Gesture{"DominantAxisUnderMinimum", {100, 100}, {140, 130}, 10, eMove::NO_MOVE},
        Gesture{"DominantAxisDecides", {100, 100}, {190, 160}, 10, eMove::RIGHT},
        Gesture{"PressAndReleaseInOneFrame", {100, 100}, {300, 100}, 0, eMove::NO_MOVE},
        Gesture{"ShorterThanMinimalDuration", {100, 100}, {300, 100}, 1, eMove::NO_MOVE},
        Gesture{"JustLongerThanMinimalDuration", {100, 100}, {300, 100}, 2, eMove::RIGHT},
        Gesture{"HeldForASecondAndABit", {100, 100}, {300, 100}, 61, eMove::NO_MOVE}),
    [](const ::testing::TestParamInfo<Gesture>& gesture) { return gesture.param.name; });

TEST(SwipeHandler, PressOnAControlIsLeftToTheControl) {
  std::vector<eMove> seen;
  bool overControl = true;
  SwipeHandler handler([&seen](eMove move) { seen.push_back(move); },
                       [&overControl] { return overControl; });
  Play(handler, {"", {100, 100}, {300, 100}, 10, eMove::NO_MOVE});
  EXPECT_TRUE(seen.empty());
}

TEST(SwipeHandler, PressOnAControlKeepsThePressAlreadyTracked) {
  std::vector<eMove> seen;
  bool overControl = false;
  SwipeHandler handler([&seen](eMove move) { seen.push_back(move); },
                       [&overControl] { return overControl; });
  handler.OnDown({100, 100});
  handler.Tick(FRAME);
  handler.Tick(FRAME);
  overControl = true;
  // This press is over the control, so the start stays at (100, 100) and the release at (300, 100)
  // is 200 to the right. The release still counts although the pointer is over a control by then.
  handler.OnDown({500, 500});
  handler.OnUp({300, 100});
  EXPECT_EQ(seen, std::vector<eMove>{eMove::RIGHT});
}

TEST(SwipeHandler, SecondPressRestartsFromItsOwnPoint) {
  std::vector<eMove> seen;
  SwipeHandler handler([&seen](eMove move) { seen.push_back(move); });
  handler.OnDown({100, 100});
  for (int frame = 0; frame < 50; ++frame) {
    handler.Tick(FRAME);
  }
  // Measured from this point the release at x = 300 is 100 to the left; from the first press it
  // would be 200 to the right. The direction therefore shows which start was used.
  handler.OnDown({400, 100});
  for (int frame = 0; frame < 20; ++frame) {
    handler.Tick(FRAME);
  }
  // 70 frames since the first press, 20 since the second: the second one counts.
  handler.OnUp({300, 100});
  EXPECT_EQ(seen, std::vector<eMove>{eMove::LEFT});
}

TEST(SwipeHandler, ReleaseWithoutPressDoesNothing) {
  std::vector<eMove> seen;
  SwipeHandler handler([&seen](eMove move) { seen.push_back(move); });
  handler.OnUp({300, 100});
  EXPECT_TRUE(seen.empty());
}

}  // namespace
