/*
 * Checks the level generator against the solver, which serves as the judge of both tests.
 * Hand-drawn boards go through the solver first, and the length of its solution is the minimum
 * that EveryMechanicMatters compares with. Generated levels are solved again to confirm the move
 * count stored in their records.
 */
#include <gtest/gtest.h>

#include "tests/core/BoardPicture.h"
#include "tools/levels/Generator.h"
#include "tools/levels/Solver.h"

namespace {

TEST(Generator, EveryMechanicMustChangeTheMinimum) {
  struct Case {
    std::vector<std::string> picture;
    bool matters;
  };
  // In the second board the wall stands beyond both fruits, outside the gap between them, so
  // removing it leaves the minimum as it was.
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
    EXPECT_EQ(Generator::EveryMechanicMatters(solver, level, static_cast<int>(result.solution.size())), c.matters);
  }
}

TEST(Generator, CandidatesMeetTheirConstraints) {
  GeneratorConstraints constraints;
  // Each pair is a lowest and a highest value, so equal ends fix the number. Fruits are counted in
  // pairs here: {2, 2} leads to the 4 fruit tiles expected below.
  constraints.width = {5, 5};
  constraints.height = {4, 4};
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
    // A tile takes two entries of the board and the loop reads the second of each. The low four
    // bits hold the tile type, so the mask removes whatever is stored above them before comparing.
    for (std::size_t i = 1; i < level.board.size(); i += 2) {
      stones += (level.board[i] & 15) == Tile::STONE;
      fruits += (level.board[i] & 15) >= Tile::FRUIT_FIRST && (level.board[i] & 15) <= Tile::FRUIT_LAST;
    }
    EXPECT_EQ(stones, 1);
    EXPECT_EQ(fruits, 4);
  }
}

}  // namespace
