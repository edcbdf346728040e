/*
 * Checks the solver's minimums against proofs that do not depend on it. Boards drawn as text are
 * solved, the solution is replayed through Commands::ReplayFault, and ExhaustiveMinimum tries all
 * move sequences with PlayMove to show that nothing shorter wins. ShortestWins goes further and
 * collects the winning paths, so a test can say what they have in common. The remaining tests pin
 * the state limit, the move limit, the state counts, the reuse of one solver and the wording of
 * replay faults.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Board.h"
#include "core/SilentBoardListener.h"
#include "tests/core/BoardPicture.h"
#include "tests/core/CaseName.h"
#include "tools/levels/Commands.h"
#include "core/solver/MoveOutcome.h"
#include "core/solver/Solver.h"

namespace {

struct SolveCase {
  const char* name;
  std::vector<std::string> picture;
  int minimum;  // -1: unsolvable
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }

const SolveCase SOLVE_CASES[] = {
    {"one slide pairs", {"a. .. a."}, 1},
    {"an arrow stops the wrong way", {"a. .. .< .. a."}, 1},
    {"pairs already touching still need a move", {"a. a. .."}, 1},
    {"a stone crossing mud stops the fruit short of it",
     {".. .. #. a.", "a. .. .. o.", ".~ .. .~ .."}, 4},
    {"arrows steer around a hedgehog", {"a. .v .< ..", "H. .. .. ..", ".. a. .. .."}, 3},
    {"the anteater's sight must be avoided", {"a. .. a.", ".. U. ..", ".. .. .."}, 2},
    {"an anteater as a stopper", {".. .. a. #. b.", "b. .. .. U. ..", ".. .. .. .. a.", ".. .. .. .. #."}, 4},
    {"two kinds", {"#. .. .. L.", ".. b. #. ..", ".. a. .. b.", ".. .. #. a."}, 5},
    {"a fruit stuck beside a hedgehog", {"a. H. a."}, -1},
    {"three of a kind can never all leave", {"a. .. a. .. a."}, -1},
    {"only mud to stop in", {"a. .~ .~ a."}, -1},
};

// The fewest counted moves found by trying every sequence up to a depth, sharing nothing
// with the solver but the board.
int ExhaustiveMinimum(const Board& start, int maxDepth) {
  // A depth-first search to a fixed depth that stops at the first win. On its own that win need
  // not be the shortest; the loop over limits below makes it so.
  struct Search {
    int best = -1;
    void Run(const Board& board, int depth, int limit) {
      if (depth == limit) return;
      for (int direction = 0; direction < MOVE_DIRECTIONS; ++direction) {
        // PlayMove changes the board it is given, so each direction starts from its own copy.
        Board next = board;
        const MoveOutcome outcome = PlayMove(next, static_cast<eMove>(direction));
        if (outcome == MoveOutcome::WON) {
          best = depth + 1;
          return;
        }
        // Moves that lose or shift nothing end the branch here, since neither can be part of a
        // shortest win.
        if (outcome == MoveOutcome::CONTINUES) {
          Run(next, depth + 1, limit);
          if (best >= 0) return;
        }
      }
    }
  };
  // The limit grows by one and the first win ends the loop. A win at limit 4 means limits 1 to 3
  // had none, so its depth is the minimum. The work grows fourfold with each step: the longest
  // case, 5 moves, has at most 1024 sequences at its last limit.
  for (int limit = 1; limit <= maxDepth; ++limit) {
    Search search;
    search.Run(start, 0, limit);
    if (search.best >= 0) return search.best;
  }
  return -1;
}

class SolverCases : public testing::TestWithParam<SolveCase> {};

TEST_P(SolverCases, FindsTheProvenMinimum) {
  const SolveCase& c = GetParam();
  const LevelRecord level = BoardPicture::Level(c.picture);
  Solver solver;
  const SolveResult result = solver.Solve(level);
  if (c.minimum < 0) {
    EXPECT_EQ(result.outcome, SolveResult::Outcome::UNSOLVABLE);
    EXPECT_TRUE(result.solution.empty());
    // An unsolvable board has no depth at which the exhaustive search could stop and prove it, so
    // only the outcome and the empty solution are checked.
    return;
  }
  ASSERT_EQ(result.outcome, SolveResult::Outcome::SOLVED);
  EXPECT_EQ(static_cast<int>(result.solution.size()), c.minimum);
  // The solver's moves must win when replayed, and in exactly that many counted moves.
  EXPECT_EQ(Commands::ReplayFault(level, result.solution), "");

  Board board(SilentBoardListener::Shared());
  ASSERT_TRUE(board.LoadLevel(level, 0));
  // The search may go no deeper than the expected minimum. It returns less if a shorter win exists
  // and -1 if there is none, so equality proves the number from both sides.
  EXPECT_EQ(ExhaustiveMinimum(board, c.minimum), c.minimum);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverCases, testing::ValuesIn(SOLVE_CASES), CaseName<SolveCase>);

// Every winning sequence of exactly length counted moves, each with the boards it passes.
std::vector<std::vector<Board>> ShortestWins(const Board& start, int length) {
  std::vector<std::vector<Board>> wins;
  // The path holds the start as well as the board after each move, so its size is one more than
  // the number of moves. The length asked for must be at least 1, because it is compared only
  // after a move has been added.
  std::vector<Board> path{start};
  // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
  const auto search = [&](auto& self) -> void {
    for (int direction = 0; direction < MOVE_DIRECTIONS; ++direction) {
      Board next = path.back();
      const MoveOutcome outcome = PlayMove(next, static_cast<eMove>(direction));
      if (outcome != MoveOutcome::WON && outcome != MoveOutcome::CONTINUES) continue;
      path.push_back(next);
      if (static_cast<int>(path.size()) - 1 == length) {
        // A win before the full length is neither stored nor continued, and a full-length path
        // that has not won is dropped.
        if (outcome == MoveOutcome::WON) wins.push_back(path);
      } else if (outcome == MoveOutcome::CONTINUES) {
        self(self);
      }
      // Taking the board off again restores the path for the next direction.
      path.pop_back();
    }
  };
  search(search);
  return wins;
}

// Tells whether a stone stands on a mud tile. It sees only the positions between moves, not tiles
// a stone slides across.
bool StoneOnMud(const Board& board) {
  for (int r = 0; r < board.Height(); ++r) {
    for (int c = 0; c < board.Width(); ++c) {
      if (board.At(c, r).IsStone() && board.At(c, r).IsMud()) return true;
    }
  }
  return false;
}

TEST(Solver, EveryShortestWinTakesTheStoneOverMud) {
  Board board(SilentBoardListener::Shared());
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level({".. .. #. a.", "a. .. .. o.", ".~ .. .~ .."}), 0));
  const auto wins = ShortestWins(board, 4);
  ASSERT_FALSE(wins.empty());
  for (const auto& path : wins) {
    // The stone starts on a plain floor in this picture, so a hit must come from one of the four
    // moves.
    EXPECT_TRUE(std::any_of(path.begin(), path.end(), StoneOnMud));
  }
}

TEST(Solver, EveryMechanicOfTheHandMadeBoardsChangesItsMinimum) {
  struct Case {
    std::vector<std::string> with, without;
    int minimumWith, minimumWithout;
  };
  // The two pictures of a row differ in one kind of obstacle only, so the change in the minimum is
  // owed to it. Taking out the mud, for example, lowers 4 moves to 2.
  const Case cases[] = {
      {{".. .. #. a.", "a. .. .. o.", ".~ .. .~ .."}, {".. .. #. a.", "a. .. .. ..", ".~ .. .~ .."}, 4, 1},  // stone
      {{".. .. #. a.", "a. .. .. o.", ".~ .. .~ .."}, {".. .. #. a.", "a. .. .. o.", ".. .. .. .."}, 4, 2},  // mud
      {{"a. .v .< ..", "H. .. .. ..", ".. a. .. .."}, {"a. .. .. ..", "H. .. .. ..", ".. a. .. .."}, 3, 1},  // arrows
      {{"a. .v .< ..", "H. .. .. ..", ".. a. .. .."}, {"a. .v .< ..", ".. .. .. ..", ".. a. .. .."}, 3, 1},  // hedgehog
      {{"a. .. a.", ".. U. ..", ".. .. .."}, {"a. .. a.", ".. .. ..", ".. .. .."}, 2, 1},                     // anteater
  };
  Solver solver;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.without[0] + " / " + c.without[1]);
    // The outcome needs no check of its own: a board without a win gives an empty solution, and no
    // expected count is 0.
    EXPECT_EQ(static_cast<int>(solver.Solve(BoardPicture::Level(c.with)).solution.size()), c.minimumWith);
    EXPECT_EQ(static_cast<int>(solver.Solve(BoardPicture::Level(c.without)).solution.size()), c.minimumWithout);
  }
}

TEST(Solver, GivesUpAtTheStateLimit) {
  // This board takes 5 moves to win, far more than three stored positions can reach. The reported
  // count must stop exactly at the limit.
  Solver solver(3);
  const SolveResult result =
      solver.Solve(BoardPicture::Level({"#. .. .. L.", ".. b. #. ..", ".. a. .. b.", ".. .. #. a."}));
  EXPECT_EQ(result.outcome, SolveResult::Outcome::GAVE_UP);
  EXPECT_EQ(result.states, 3u);
}

TEST(Solver, CountsDistinctPositions) {
  // One fruit alone on a 2 x 1 board: left and right positions, never won.
  Solver solver;
  const SolveResult result = solver.Solve(BoardPicture::Level({"a. .."}));
  EXPECT_EQ(result.outcome, SolveResult::Outcome::UNSOLVABLE);
  EXPECT_EQ(result.states, 2u);
  // Both positions are also expanded. Moving back to the left reaches a known position and must
  // not count again.
  EXPECT_EQ(result.expanded, 2u);
}

TEST(Solver, ReusesItsTablesAcrossLevels) {
  Solver solver;
  EXPECT_EQ(solver.Solve(BoardPicture::Level({".. .. #. a.", "a. .. .. o.", ".~ .. .~ .."})).solution.size(), 4u);
  // Positions left over from the first, larger level would show here as a wrong solution.
  EXPECT_EQ(solver.Solve(BoardPicture::Level({"a. .. a."})).solution, std::vector<int>{0});
}

struct ReplayCase {
  const char* name;
  std::vector<int> moves;
  std::string fault;
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

// Faults number the moves from 1, so the second 1 in 1, 1, 2, 3, 0 is move 2. Replay stops at the
// first fault: the 7 is reported only after the move before it went through.
const ReplayCase REPLAY_CASES[] = {
    {"the solution", {1, 2, 3, 0}, ""},
    {"too short", {1, 2}, "solution does not win"},
    {"a move that moves nothing", {1, 1, 2, 3, 0}, "solution move 2 moves nothing"},
    {"a losing move", {3}, "solution move 1 loses (lost: a fruit sank into mud)"},
    {"not a direction", {1, 7}, "solution move 2 is 7, not a direction 0..3"},
    {"wins too early", {1, 2, 3, 0, 1}, "solution wins after 4 of its 5 moves"},
};

class Replay : public testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, ExplainsWhyASolutionFails) {
  const LevelRecord level = BoardPicture::Level({".. .. #. a.", "a. .. .. o.", ".~ .. .~ .."});
  EXPECT_EQ(Commands::ReplayFault(level, GetParam().moves), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(Cases, Replay, testing::ValuesIn(REPLAY_CASES), CaseName<ReplayCase>);

}  // namespace

namespace {

TEST(Solver, StopsWhenNoShortEnoughWinIsLeft) {
  const LevelRecord level = BoardPicture::Level({".. .. #. a.", "a. .. .. o.", ".~ .. .~ .."});
  Solver solver;
  // The limit is inclusive: with a minimum of 4, a limit of 3 is too short and 4 is enough.
  EXPECT_EQ(solver.Solve(level, 3).outcome, SolveResult::Outcome::TOO_LONG);
  const SolveResult enough = solver.Solve(level, 4);
  EXPECT_EQ(enough.outcome, SolveResult::Outcome::SOLVED);
  EXPECT_EQ(enough.solution.size(), 4u);
  // TOO_LONG is kept for boards where a longer win may remain. When the positions run out within
  // the limit, the answer is still UNSOLVABLE.
  EXPECT_EQ(solver.Solve(BoardPicture::Level({"a. H. a."}), 5).outcome, SolveResult::Outcome::UNSOLVABLE);
}

}  // namespace
