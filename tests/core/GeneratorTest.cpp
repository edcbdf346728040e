/*
 * Runs the level generator and checks what it hands back with a separate Solver. Boards drawn as
 * text test the rule that mechanics must matter, a constrained run tests that candidates keep to
 * their limits, and a seeded run pins the exact tries and boards. A board is a flat list with two
 * numbers per tile, the item first and then floor << 4 | top code.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/core/BoardPicture.h"
#include "core/generator/Generator.h"
#include "core/solver/Solver.h"

namespace {

TEST(Generator, EveryMechanicMustChangeTheMinimum) {
  struct Case {
    std::vector<std::string> picture;
    bool matters;
  };
  const Case cases[] = {
      {{".. .. #. a.", "a. .. .. o.", ".~ .. .~ .."}, true},   // stone and mud both needed
      {{"a. .. a. #."}, false},                                 // the wall changes nothing
      {{"a. .v .< ..", "H. .. .. ..", ".. a. .. .."}, true},
      {{"a. .. a.", ".. U. ..", ".. .. .."}, true},
      {{"a. .. a.", ".. .. ..", ".. .. D."}, false},             // the anteater looks away
      {{"a. .. a."}, true},                                     // nothing to take away
  };
  Solver solver;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture[0]);
    const LevelRecord level = BoardPicture::Level(c.picture);
    const SolveResult result = solver.Solve(level);
    ASSERT_EQ(result.outcome, SolveResult::Outcome::SOLVED);
    // The last argument is the length of the board's own solution, the minimum that leaving out a
    // mechanic has to change, so the solve above must succeed first.
    EXPECT_EQ(Generator::EveryMechanicMatters(solver, level, static_cast<int>(result.solution.size())), c.matters);
  }
}

TEST(Generator, CandidatesMeetTheirConstraints) {
  GeneratorConstraints constraints;
  constraints.width = {5, 5};
  constraints.height = {4, 4};
  // Unlike the ranges around it, these entries add up: {2, 2} gives the four fruit tiles counted
  // below, and {2} in the seeded test gives two.
  constraints.fruits = {2, 2};
  constraints.stones = {1, 1};
  constraints.mud = {1, 2};
  constraints.walls = {1, 2};
  constraints.minMoves = 4;
  constraints.maxMoves = 9;
  constraints.count = 3;
  constraints.essential = true;
  const std::vector<GeneratedLevel> found = Generator(constraints).Run();
  ASSERT_EQ(found.size(), 3u);
  Solver solver;
  for (const GeneratedLevel& candidate : found) {
    const LevelRecord& level = candidate.record;
    EXPECT_EQ(level.dimx, 5);
    EXPECT_EQ(level.dimy, 4);
    EXPECT_GE(level.moves, 4);
    EXPECT_LE(level.moves, 9);
    EXPECT_EQ(solver.Solve(level).solution.size(), static_cast<std::size_t>(level.moves));
    EXPECT_TRUE(Generator::EveryMechanicMatters(solver, level, level.moves));
    int stones = 0;
    int fruits = 0;
    // Odd entries hold floor << 4 | top, so & 15 keeps the top code: a stone on mud is 1 << 4 | 2
    // = 18, and 18 & 15 = 2.
    for (std::size_t i = 1; i < level.board.size(); i += 2) {
      stones += (level.board[i] & 15) == Tile::STONE;
      fruits += (level.board[i] & 15) >= Tile::FRUIT_FIRST && (level.board[i] & 15) <= Tile::FRUIT_LAST;
    }
    EXPECT_EQ(stones, 1);
    EXPECT_EQ(fruits, 4);
  }
}

}  // namespace

namespace {

// The search remembers boards by fingerprint; the candidates for a seed must stay those found
// when it kept whole boards: a board never offered twice, none skipped, the same tries.
TEST(Generator, SeedGivesTheSameCandidatesAsBeforeAndNoBoardTwice) {
  GeneratorConstraints constraints;
  constraints.width = {3, 3};
  constraints.height = {2, 2};
  constraints.fruits = {2};
  constraints.walls = {0, 1};
  constraints.minMoves = 1;
  constraints.seed = 3;
  // One more than the 39 tries expected below, so the run ends by using up its 300 tries, not by
  // reaching the count.
  constraints.count = 40;
  constraints.tries = 300;
  const std::vector<GeneratedLevel> found = Generator(constraints).Run();
  const std::vector<int> expectedTries = {1,   4,   5,   6,   8,   9,   12,  15,  18,  21,  22,  23,  26,
                                          31,  35,  39,  40,  41,  42,  48,  51,  61,  72,  73,  78,  79,
                                          87,  95,  109, 112, 120, 194, 196, 209, 224, 276, 277, 279, 296};
  std::vector<int> tries;
  std::set<std::vector<int>> boards;
  for (const GeneratedLevel& candidate : found) {
    tries.push_back(candidate.tryNumber);
    EXPECT_TRUE(boards.insert(candidate.record.board).second) << "try " << candidate.tryNumber;
  }
  EXPECT_EQ(tries, expectedTries);
  ASSERT_FALSE(found.empty());
  // 129 is 0x80 | 1, the display bit with item type 0 plus one, and 3 is the first fruit's top
  // code: two fruits in opposite corners of the 3 x 2 board.
  EXPECT_EQ(found.front().record.board, (std::vector<int>{129, 3, 128, 0, 128, 0, 128, 0, 128, 0, 129, 3}));
  EXPECT_EQ(found.back().record.board, (std::vector<int>{128, 1, 129, 3, 128, 0, 129, 3, 128, 0, 128, 0}));
}

}  // namespace
