// Opening a code proves its board: what the solver finds decides, never the code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codes/ProvenCode.h"
#include "tests/core/BoardPicture.h"
#include "tests/core/CaseName.h"

namespace {

struct ProofCase {
  const char* name;
  std::vector<std::string> rows;
  // Search limit handed to Open; the 3 of the last case stops the solver before it can tell
  // whether the board can be won.
  std::size_t maxStates;
  ProvenCode::Fault fault;
  // Compared only when a level comes back, so the refused cases just put 0.
  int moves;
};

class LevelCodeProof : public testing::TestWithParam<ProofCase> {};

TEST_P(LevelCodeProof, BoardIsProvenWhenOpened) {
  const ProofCase& c = GetParam();
  // The code carries no moves or solution, so those checked below on the opened level come from
  // solving the decoded board.
  const ProvenCode opened = CodeProof::Open(LevelCode::Encode(1, BoardPicture::Level(c.rows)), c.maxStates);
  EXPECT_EQ(opened.fault, c.fault) << opened.error;
  EXPECT_EQ(opened.level.has_value(), c.fault == ProvenCode::Fault::NONE);
  EXPECT_EQ(opened.error.empty(), c.fault == ProvenCode::Fault::NONE);
  if (opened.level) {
    EXPECT_EQ(opened.level->world, 1);
    EXPECT_EQ(opened.level->record.moves, c.moves);
    EXPECT_EQ(opened.level->record.solution.size(), static_cast<std::size_t>(c.moves));
  }
}

// A board searched to its end without a win gives NO_WAY_TO_WIN, while one that runs into its
// limit gives TOO_HARD, since nothing is settled about it.
INSTANTIATE_TEST_SUITE_P(
    CodeProof, LevelCodeProof,
    testing::Values(ProofCase{"OneMove", {"a. .. a."}, CodeProof::MAX_STATES, ProvenCode::Fault::NONE, 1},
                    ProofCase{"AroundAWall", {"a. #. a.", ".. .. .."}, CodeProof::MAX_STATES, ProvenCode::Fault::NONE, 2},
                    ProofCase{"AFruitWithoutPartner", {"a. .. a.", "b. .. .."}, CodeProof::MAX_STATES,
                              ProvenCode::Fault::NO_WAY_TO_WIN, 0},
                    ProofCase{"AHedgehogBetween", {"a. H. a."}, CodeProof::MAX_STATES, ProvenCode::Fault::NO_WAY_TO_WIN, 0},
                    ProofCase{"PastTheLimit", {"a. .. .. b.", ".. o. .. ..", "b. .. .. a."}, 3,
                              ProvenCode::Fault::TOO_HARD, 0}),
    CaseName<ProofCase>);

// Text that cannot be decoded leaves no board to solve. The limit is left out here, so Open uses
// its default.
TEST(CodeProof, ADamagedCodeIsNeverSolved) {
  const ProvenCode opened = CodeProof::Open("not a code");
  EXPECT_EQ(opened.fault, ProvenCode::Fault::DAMAGED);
  EXPECT_FALSE(opened.level.has_value());
  EXPECT_NE(opened.error, "");
}

}  // namespace
