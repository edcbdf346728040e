/*
 * Checks the dice helpers by rolling them many times from a fixed seed and looking at which
 * results turn up. A table of cases pairs a roll with its lowest and highest result, and one
 * parameterized test runs them all. Separate tests cover zero dice, normalized rolls and the odds
 * of the single-result roll.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "lib/utils/RandomUtils.h"

namespace {

using Lib::Utils::RandomUtils;

struct RangeCase {
  std::string name;
  std::function<int()> roll;
  int lowest;
  int highest;
};

// GoogleTest finds this overload by argument type and prints the case name in its messages.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class DiceRange : public testing::TestWithParam<RangeCase> {};

// Enough rolls that every value of these small ranges turns up.
TEST_P(DiceRange, CoversExactlyItsRange) {
  const RangeCase& c = GetParam();
  Engine::Random::Seed(1234);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    seen.insert(c.roll());
  }
  // The set is sorted, so its ends are the extremes, and its size shows that no value between them
  // is missing: 2 to 12 needs 11 entries.
  EXPECT_EQ(*seen.begin(), c.lowest);
  EXPECT_EQ(*seen.rbegin(), c.highest);
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest + 1));
}

// The bounds follow from the arguments: 2d6 gives 2 to 12, counting from zero makes it 0 to 10,
// and a shift of -5 makes it -3 to 7. Dropping the lowest with 3 dice still reaches 18, so three
// dice remain in the sum after the drop. Sign is mapped to 1 or 0 to fit the gapless range check.
INSTANTIATE_TEST_SUITE_P(
    Table, DiceRange,
    testing::Values(RangeCase{"RollDices 2d6", [] { return RandomUtils::RollDices(2, 6, false); }, 2, 12},
                    RangeCase{"RollDices 2d6 from zero", [] { return RandomUtils::RollDices(2, 6, true); }, 0, 10},
                    RangeCase{"RollDicesWithShift", [] { return RandomUtils::RollDicesWithShift(2, 6, -5, false); },
                              -3, 7},
                    RangeCase{"RollDicesWithZeroSide", [] { return RandomUtils::RollDicesWithZeroSide(2, 3); }, 0, 6},
                    RangeCase{"RollDicesDropLowest", [] { return RandomUtils::RollDicesDropLowest(3, 6, false); }, 3,
                              18},
                    RangeCase{"RollDicesDropHighest", [] { return RandomUtils::RollDicesDropHighest(2, 4, true); }, 0,
                              6},
                    RangeCase{"RollDicesWithSingleDiceResult",
                              [] { return RandomUtils::RollDicesWithSingleDiceResult(2, 6, false); }, 0, 1},
                    RangeCase{"Sign", [] { return RandomUtils::Sign() == 1 ? 1 : 0; }, 0, 1},
                    RangeCase{"ZeroOrOne", [] { return RandomUtils::ZeroOrOne(); }, 0, 1},
                    RangeCase{"Bool", [] { return RandomUtils::Bool() ? 1 : 0; }, 0, 1}));

TEST(RandomUtils, NoThrowsRollNothing) {
  EXPECT_EQ(RandomUtils::RollDices(0, 6, false), 0);
  // The shift is added even when nothing is thrown: 0 + 4 = 4.
  EXPECT_EQ(RandomUtils::RollDicesWithShift(0, 6, 4, false), 4);
  EXPECT_EQ(RandomUtils::RollDicesWithSingleDiceResult(0, 6, false), 0);
  EXPECT_EQ(RandomUtils::RollDicesDropLowest(0, 6, false), 0);
  EXPECT_EQ(RandomUtils::RollDicesDropHighest(0, 6, false), 0);
}

TEST(RandomUtils, NormalizedRollsStayBetweenZeroAndTheThrows) {
  Engine::Random::Seed(7);
  // Both start values lie beyond the opposite end of the expected range 0 to 2, so the first roll
  // replaces them.
  float lowest = 10.0f;
  float highest = -10.0f;
  for (int i = 0; i < 5000; ++i) {
    const float roll = RandomUtils::RollDicesNormalized(2, 4);
    lowest = std::min(lowest, roll);
    highest = std::max(highest, roll);
  }
  EXPECT_FLOAT_EQ(lowest, 0.0f);
  EXPECT_FLOAT_EQ(highest, 2.0f);
}

TEST(RandomUtils, ASingleDiceResultIsOneOnlyOnDoubleSix) {
  // 1 in 36 for two six-sided dice: far below a half, far above nothing.
  Engine::Random::Seed(99);
  int ones = 0;
  const int rolls = 36000;
  for (int i = 0; i < rolls; ++i) {
    ones += RandomUtils::RollDicesWithSingleDiceResult(2, 6, false);
  }
  // About 36000 / 36 = 1000 ones are expected, and the test accepts 501 to 1999.
  EXPECT_GT(ones, rolls / 36 / 2);
  EXPECT_LT(ones, rolls / 36 * 2);
}

}  // namespace
