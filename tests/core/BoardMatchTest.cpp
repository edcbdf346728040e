/*
 * Checks what a board does with its fruits at rest: equal neighbours are paired and removed, and
 * anteaters catch the first fruit they see. Table rows run on a freshly loaded board and compare
 * the return value, the drawn picture and the ordered calls of a recording listener. Single tests
 * cover mud, the floors left behind and the shortcut of a settled board, which is played against a
 * board forced to do the full pass.
 */
#include <gtest/gtest.h>

#include "core/Board.h"
#include "core/SilentBoardListener.h"
#include "tests/core/BoardPicture.h"
#include "tests/core/CaseName.h"
#include "tests/core/RecordingListener.h"

namespace {

struct MatchCase {
  const char* name;
  // One string per row from the top, two characters per tile: the piece, then the floor. In "b. #.
  // c~" a fruit, a wall and a fruit on mud stand side by side.
  std::vector<std::string> before;
  // Expected from Match: true when no fruit is left, which also holds for a board that never had
  // one.
  bool allGone;
  std::vector<std::string> after;
  // What the board asked of the scene, in call order.
  std::vector<std::string> calls;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

// A heart call gives the middle of the pair from the board's centre, 0.94 per tile, y upwards and
// lowered by 0.28. In a row of three, columns 0 and 1 have their middle half a tile left of the
// centre, so x is -0.5 * 0.94 = -0.470. In the upper of two rows, y is 0.47 - 0.28 = 0.190.
const MatchCase MATCH_CASES[] = {
    {"two equal fruits pair", {"a. a."}, true, {".. .."},
     {"heart 0.000 -0.280", "matching", "fade 0,0", "fade 1,0", "sound pair"}},
    {"a pair leaves other fruits", {"a. a. b."}, false, {".. .. b."},
     {"heart -0.470 -0.280", "matching", "fade 0,0", "fade 1,0", "sound pair"}},
    {"two pairs report the double match", {"a. a.", "b. b."}, true, {".. ..", ".. .."},
     {"heart 0.000 0.190", "matching", "fade 0,0", "fade 1,0", "sound pair", "heart 0.000 -0.750",
      "matching", "fade 0,1", "fade 1,1", "sound pair", "achievement 3"}},
    {"three pairs report nothing", {"a. a.", "b. b.", "c. c."}, true, {".. ..", ".. ..", ".. .."},
     {"heart 0.000 0.660", "matching", "fade 0,0", "fade 1,0", "sound pair", "heart 0.000 -0.280", "matching",
      "fade 0,1", "fade 1,1", "sound pair", "heart 0.000 -1.220", "matching", "fade 0,2", "fade 1,2", "sound pair"}},
    {"three in a row: the left two pair", {"a. a. a."}, false, {".. .. a."},
     {"heart -0.470 -0.280", "matching", "fade 0,0", "fade 1,0", "sound pair"}},
    {"an L: right comes before down", {"a. a.", "a. .."}, false, {".. ..", "a. .."},
     {"heart 0.000 0.190", "matching", "fade 0,0", "fade 1,0", "sound pair"}},
    {"a vertical pair", {"b. ..", "b. .."}, true, {".. ..", ".. .."},
     {"heart -0.470 -0.280", "matching", "fade 0,0", "fade 0,1", "sound pair"}},
    {"no pairs with stones, walls or other kinds", {"a. o. a.", "b. #. c~"}, false, {"a. o. a.", "b. #. c~"},
     {}},
    {"a board without fruit is won", {"o. #."}, true, {"o. #."}, {}},
};

class BoardMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(BoardMatch, PairsNeighboursInReadingOrder) {
  const MatchCase& c = GetParam();
  RecordingListener listener;
  Board board(listener);
  listener.board = &board;
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level(c.before), 0));
  EXPECT_EQ(board.Match(), c.allGone);
  EXPECT_EQ(BoardPicture::Draw(board), c.after);
  EXPECT_EQ(listener.calls, c.calls);
  const auto achievements = listener.Calls("achievement");
  const auto hearts = listener.Calls("heart");
  // One heart is one pair. Exactly two pairs in one Match bring the achievement call; one or three
  // bring none.
  EXPECT_EQ(achievements.size(), hearts.size() == 2 ? 1u : 0u);
  for (int r = 0; r < board.Height(); ++r) {
    for (int c2 = 0; c2 < board.Width(); ++c2) {
      if (board.At(c2, r).top == Tile::NOTHING) {
        EXPECT_EQ(board.At(c2, r).item, nullptr) << c2 << "," << r;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardMatch, testing::ValuesIn(MATCH_CASES), CaseName<MatchCase>);

// The left fruit runs from column 0 into the mud at column 2 and stops beside its kind, yet Match
// leaves both. The run into the mud decides this, not the floor: in BoardClearTile a fruit loaded
// on mud does pair.
TEST(BoardMatchAfterMud, NothingPairsAfterAFruitRanIntoMud) {
  RecordingListener listener;
  Board board(listener);
  listener.board = &board;
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level({"a. .. .~ a."}), 0));
  ASSERT_TRUE(board.Move(eMove::RIGHT));
  ASSERT_EQ(BoardPicture::Draw(board), (std::vector<std::string>{".. .. a~ a."}));
  EXPECT_FALSE(board.Match());
  EXPECT_EQ(BoardPicture::Draw(board), (std::vector<std::string>{".. .. a~ a."}));
  EXPECT_TRUE(listener.Calls("heart").empty());
}

struct SightCase {
  const char* name;
  std::vector<std::string> picture;
  bool caught;
  // The fruit's tile comes first, then the anteater's: "anteater 4,0 0,0" is a fruit in column 4
  // seen from column 0.
  std::vector<std::string> calls;
};

void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

// R, L, U and D are anteaters looking right, left, up and down. Sight ends at the first piece or
// wall, and one catch ends the check. The anteaters' order decides: D at 2,0 comes before R at
// 0,1, although R's fruit at 1,1 comes before D's at 2,2.
const SightCase SIGHT_CASES[] = {
    {"sight passes empty, mud and arrow floors", {"R. .. .~ .> a."}, true, {"anteater 4,0 0,0"}},
    {"a stone hides the fruit", {"R. o. a."}, false, {}},
    {"another anteater hides the fruit", {"R. L. a."}, false, {}},
    {"a wall hides the fruit", {"a.", "#.", "U."}, false, {}},
    {"looking up", {"a.", "..", "U."}, true, {"anteater 0,0 0,2"}},
    {"looking down", {"D.", "b."}, true, {"anteater 0,1 0,0"}},
    {"looking left at a neighbour", {"a. L."}, true, {"anteater 0,0 1,0"}},
    {"looking off the board", {"a. R."}, false, {}},
    {"only the first anteater in reading order catches", {"R. a.", "R. b."}, true, {"anteater 1,0 0,0"}},
    {"a stone is not caught", {"R. o."}, false, {}},
    {"a hedgehog hides the fruit", {"R. H. a."}, false, {}},
    {"sight passes an arrow that would refuse a piece", {"R. .< a."}, true, {"anteater 2,0 0,0"}},
    {"anteaters are read in reading order, not the fruits they see", {".. .. D.", "R. a. ..", ".. .. b."}, true,
     {"anteater 2,2 2,0"}},
    {"a blind anteater lets the next one catch", {"R. o. ..", "a. L. .."}, true, {"anteater 0,1 1,1"}},
};

class BoardSight : public testing::TestWithParam<SightCase> {};

TEST_P(BoardSight, AnteaterCatchesTheFirstFruitInSight) {
  const SightCase& c = GetParam();
  RecordingListener listener;
  Board board(listener);
  listener.board = &board;
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level(c.picture), 0));
  EXPECT_EQ(board.PostCheck(), c.caught);
  EXPECT_EQ(listener.calls, c.calls);
  EXPECT_EQ(BoardPicture::Draw(board), c.picture) << "a catch changes no code";
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardSight, testing::ValuesIn(SIGHT_CASES), CaseName<SightCase>);

TEST(BoardClearTile, APairedTileLosesCodeAndPieceButKeepsItsFloor) {
  RecordingListener listener;
  Board board(listener);
  listener.board = &board;
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level({"a~ a>"}), 0));
  ASSERT_NE(board.At(0, 0).item, nullptr);
  EXPECT_TRUE(board.Match());
  EXPECT_EQ(board.At(0, 0).top, Tile::NOTHING);
  EXPECT_EQ(board.At(0, 0).item, nullptr);
  EXPECT_EQ(board.At(0, 0).bottom, Tile::MUD);
  EXPECT_EQ(board.At(1, 0).item, nullptr);
  EXPECT_EQ(board.At(1, 0).bottom, Tile::ARROW_RIGHT);
}

// Match skips its pass when the tiles are settled and no moved fruit stopped next to its
// kind. Long random games on boards with several fruits of each kind must pair exactly as a
// board that is never settled (a tile handed out through TileToChange() unsettles it) pairs.
TEST(BoardMatchSettled, PairsAsAFullPassDoes) {
  const std::vector<std::vector<std::string>> pictures = {
      {"a. .. b. o. a.", ".. #. .. .. b.", "b. .. a. .~ ..", "a. o. .. b. .>"},
      {"a. a. b. ..", ".. b. #. a.", "c. .. c. .."},
      {"a. .. .. a. c.", "b. o. c. .. b.", ".. .. a. .. a."},
  };
  // The fixed seed replays the same moves on each run; it is not reset between games, so they do
  // not repeat one sequence.
  unsigned seed = 7;
  const auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  for (const auto& picture : pictures) {
    for (int game = 0; game < 40; ++game) {
      Board settling(SilentBoardListener::Shared());
      Board unsettled(SilentBoardListener::Shared());
      ASSERT_TRUE(settling.LoadLevel(BoardPicture::Level(picture), 0));
      ASSERT_TRUE(unsettled.LoadLevel(BoardPicture::Level(picture), 0));
      for (int move = 0; move < 30; ++move) {
        const auto direction = static_cast<eMove>(next(MOVE_DIRECTIONS));
        settling.Move(direction);
        unsettled.Move(direction);
        // Called only for its side effect, and between Move and Match. Without it both boards
        // would take the same shortcut and agree even where it missed a pair.
        unsettled.TileToChange(0, 0);
        ASSERT_EQ(settling.Match(), unsettled.Match());
        ASSERT_EQ(BoardPicture::Draw(settling), BoardPicture::Draw(unsettled));
      }
    }
  }
}

// The move shifts only the stone, from column 2 to 1, so no fruit has come to its kind by moving.
// The two a still pair, because a loaded level is unsettled until its first Match. The result is
// false since b remains.
TEST(BoardMatchSettled, ALevelsOwnPairsWaitForTheFirstMatch) {
  RecordingListener listener;
  Board board(listener);
  listener.board = &board;
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level({"a. a. ..", "b. .. o."}), 0));
  ASSERT_TRUE(board.Move(eMove::LEFT));
  EXPECT_FALSE(board.Match());
  EXPECT_EQ(BoardPicture::Draw(board), (std::vector<std::string>{".. .. ..", "b. o. .."}));
}

}  // namespace
