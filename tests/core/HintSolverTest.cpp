/*
 * Checks the hint solver against small drawn boards, a brute-force search and the shipped levels.
 * Boards are loaded with a silent listener and advanced through PlayMove, whose outcome says
 * whether the game goes on. The drawn cases verify both the hinted move and that no other first
 * move does as well. The last test lets the solver play whole levels, asking for a new hint after
 * each move.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/LevelDocument.h"
#include "core/SilentBoardListener.h"
#include "core/solver/HintSolver.h"
#include "core/solver/MoveOutcome.h"
#include "tests/core/BoardPicture.h"

namespace {

struct HintCase {
  const char* name;
  std::vector<std::string> picture;
  std::vector<int> movesBefore;  // played on the board before the hint is asked
  eMove move;                    // the only first move of a shortest win
  // Includes the hinted move itself, so 1 means that the hint wins at once.
  int movesLeft;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

// In the third picture, left brings the two b together in column 0 and puts the lower a in column
// 1; up then lifts that a beside the other, two moves in all. The fourth goes right first, which
// pairs nothing, and left then leads to the same position as before, so the answer is again left
// with 2.
const HintCase HINT_CASES[] = {
    {"the other way sinks the fruit in mud", {"a. .. a. .~"}, {}, eMove::LEFT, 1},
    {"a pair beside mud", {"a. .. .~ ..", ".. .. .. a."}, {}, eMove::LEFT, 1},
    {"two kinds, one way to pair both", {"a. .. ..", "#. .. ..", ".. .. b.", "b. .. a."}, {}, eMove::LEFT, 2},
    {"after a detour the hint starts from where the pieces are",
     {"a. .. ..", "#. .. ..", ".. .. b.", "b. .. a."}, {static_cast<int>(eMove::RIGHT)}, eMove::LEFT, 2},
};

// The fewest moves that win, by trying every sequence up to a depth: shares nothing with the
// solver but the board; -1 when none wins within it.
int FewestMovesToWin(const Board& start, int maxDepth) {
  if (maxDepth == 0) {
    return -1;
  }
  int best = -1;
  for (int direction = 0; direction < MOVE_DIRECTIONS; ++direction) {
    Board next = start;
    const MoveOutcome outcome = PlayMove(next, static_cast<eMove>(direction));
    if (outcome == MoveOutcome::WON) {
      return 1;
    }
    if (outcome == MoveOutcome::CONTINUES) {
      // Once a win is known, only a shorter one is of interest, so the rest may take at most best
      // - 2 moves. With best at 3 that leaves 1. Best is at least 2 here, since a win in one
      // returns at once, so the depth never goes negative.
      const int rest = FewestMovesToWin(next, best < 0 ? maxDepth - 1 : best - 2);
      if (rest >= 0 && (best < 0 || rest + 1 < best)) {
        best = rest + 1;
      }
    }
  }
  return best;
}

Board Loaded(const LevelRecord& level) {
  Board board(SilentBoardListener::Shared());
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
  // compile in a function that returns one.
  EXPECT_TRUE(board.LoadLevel(level, 0));
  return board;
}

class HintCases : public testing::TestWithParam<HintCase> {};

TEST_P(HintCases, NamesTheOnlyFirstMoveOfAShortestWin) {
  const HintCase& c = GetParam();
  Board board = Loaded(BoardPicture::Level(c.picture));
  for (const int move : c.movesBefore) {
    ASSERT_EQ(PlayMove(board, static_cast<eMove>(move)), MoveOutcome::CONTINUES);
  }
  HintSolver hints;
  const Hint hint = hints.Next(board);
  ASSERT_EQ(hint.outcome, Hint::Outcome::MOVE);
  EXPECT_EQ(hint.move, c.move);
  EXPECT_EQ(hint.movesLeft, c.movesLeft);
  // Every other first move loses, moves nothing or needs more moves.
  for (int direction = 0; direction < MOVE_DIRECTIONS; ++direction) {
    if (static_cast<eMove>(direction) == c.move) {
      continue;
    }
    Board other = board;
    const MoveOutcome outcome = PlayMove(other, static_cast<eMove>(direction));
    EXPECT_NE(outcome, MoveOutcome::WON) << "direction " << direction;
    if (outcome == MoveOutcome::CONTINUES) {
      // One move is already spent, so a win within movesLeft - 1 more would tie with the hint or
      // beat it. For a hint of 1 the depth is 0 and the check above does the work.
      EXPECT_EQ(FewestMovesToWin(other, c.movesLeft - 1), -1) << "direction " << direction;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, HintCases, testing::ValuesIn(HINT_CASES));

TEST(HintSolver, SaysNoWinIsLeftWhereEveryWayLoses) {
  struct DeadCase {
    const char* name;
    std::vector<std::string> picture;
  };
  // The hedgehog keeps the two fruits of its row apart; pairs remove fruits two at a time, so one
  // of three remains; and in the last row either fruit's first step is into mud.
  const DeadCase cases[] = {
      {"a fruit stuck beside a hedgehog", {"a. H. a."}},
      {"three of a kind", {"a. .. a. .. a."}},
      {"a fruit that can stop only in mud", {"a. .~ .~ a."}},
  };
  HintSolver hints;
  for (const DeadCase& c : cases) {
    const Hint hint = hints.Next(Loaded(BoardPicture::Level(c.picture)));
    EXPECT_EQ(hint.outcome, Hint::Outcome::NO_WIN) << c.name;
    EXPECT_EQ(hint.move, eMove::NO_MOVE) << c.name;
  }
}

TEST(HintSolver, PositionRecordKeepsTheFloorsAndTheCurrentPieces) {
  Board board = Loaded(BoardPicture::Level({"a. .> o.", "H. .. .~", ".. a. .."}));
  // The fruit in the top row stops on the arrow against the stone, so the record must keep a piece
  // and a floor on the same tile.
  ASSERT_EQ(PlayMove(board, eMove::RIGHT), MoveOutcome::CONTINUES);
  const Board copy = Loaded(HintSolver::PositionRecord(board));
  for (int r = 0; r < board.Height(); ++r) {
    for (int c = 0; c < board.Width(); ++c) {
      EXPECT_EQ(copy.At(c, r).top, board.At(c, r).top) << c << "," << r;
      EXPECT_EQ(copy.At(c, r).bottom, board.At(c, r).bottom) << c << "," << r;
    }
  }
}

// Following the hints from each shipped level's start wins it in the level's minimum, the
// one the level tool proved and wrote into the level data.
TEST(HintSolver, FollowingTheHintsWinsEveryShippedLevelInItsMinimum) {
  std::ifstream in(std::filesystem::path(PAIRADISE_SOURCE_CONTENT_DIR) / "levels" / "levels.json");
  std::stringstream text;
  text << in.rdbuf();
  const LevelDocument levels = LevelDocument::Parse(text.str());
  ASSERT_TRUE(levels.Ok()) << levels.Error();
  // A file with fewer levels would otherwise pass while testing less, or nothing at all if it were
  // empty.
  ASSERT_EQ(levels.Count(), 63);
  HintSolver hints;
  for (int index = 0; index < levels.Count(); ++index) {
    ASSERT_NE(levels.Level(index), nullptr) << levels.LevelError(index);
    const LevelRecord& level = *levels.Level(index);
    Board board = Loaded(level);
    const Hint first = hints.Next(board);
    ASSERT_EQ(first.outcome, Hint::Outcome::MOVE) << "level " << index;
    EXPECT_EQ(first.movesLeft, level.moves) << "level " << index;
    int played = 0;
    MoveOutcome outcome = MoveOutcome::CONTINUES;
    // The bound ends the loop after at most one move beyond the minimum, even if the hints never
    // lead to a win.
    while (outcome == MoveOutcome::CONTINUES && played <= level.moves) {
      const Hint hint = hints.Next(board);
      ASSERT_EQ(hint.outcome, Hint::Outcome::MOVE) << "level " << index << " after " << played;
      // The count must fall by one with each hint followed: a level of 5 moves has to report 5, 4,
      // 3, 2, 1.
      ASSERT_EQ(hint.movesLeft, level.moves - played) << "level " << index << " after " << played;
      outcome = PlayMove(board, hint.move);
      ++played;
    }
    EXPECT_EQ(outcome, MoveOutcome::WON) << "level " << index;
    EXPECT_EQ(played, level.moves) << "level " << index;
  }
}

}  // namespace
