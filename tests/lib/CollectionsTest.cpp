/*
 * Checks slicing and shuffling of index-based collections on small fixed data. Slicing runs
 * through a table of bounds plus a few ranges that must throw. The shuffle tests seed the shared
 * random generator first, so their draws repeat from run to run, and then check that the items
 * survive and that the orders come out evenly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "lib/utils/ArrayExtensions.h"
#include "lib/utils/ListExtensions.h"

namespace {

using Lib::Utils::ArrayExtensions;
using Lib::Utils::ListExtensions;

const std::vector<int> FIVE{10, 20, 30, 40, 50};

struct SliceCase {
  int start;
  int end;
  std::vector<int> expected;
};

void PrintTo(const SliceCase& c, std::ostream* os) { *os << "[" << c.start << ", " << c.end << ")"; }

class Slice : public testing::TestWithParam<SliceCase> {};

TEST_P(Slice, TakesTheHalfOpenRange) {
  const SliceCase& c = GetParam();
  EXPECT_EQ(ArrayExtensions::Slice(FIVE, c.start, c.end), c.expected);
}

// A negative bound counts from the end: with five items -2 becomes 3, so [-2, 5) gives 40 and 50.
// A start at or past the end gives an empty result, even for 9 and 7, which both lie outside the
// array.
INSTANTIATE_TEST_SUITE_P(Table, Slice,
                         testing::Values(SliceCase{0, 5, FIVE}, SliceCase{1, 3, {20, 30}}, SliceCase{-2, 5, {40, 50}},
                                         SliceCase{0, -1, {10, 20, 30, 40}}, SliceCase{-5, -3, {10, 20}},
                                         SliceCase{3, 1, {}}, SliceCase{2, 2, {}}, SliceCase{9, 7, {}}));

TEST(Slice, ARangeOutsideTheArrayIsAnArgumentError) {
  EXPECT_THROW(ArrayExtensions::Slice(FIVE, 0, 6), std::out_of_range);
  // -7 plus 5 is still -2, so a negative bound may reach back no further than the length of the
  // array.
  EXPECT_THROW(ArrayExtensions::Slice(FIVE, -7, 2), std::out_of_range);
  EXPECT_THROW(ArrayExtensions::Slice(FIVE, 4, 12), std::out_of_range);
}

TEST(ArrayShuffle, KeepingTheSourceShufflesACopy) {
  Engine::Random::Seed(5);
  std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<int> original = source;
  bool anyMoved = false;
  for (int i = 0; i < 10; ++i) {
    std::vector<int> copy = ArrayExtensions::Shuffle(source, true);
    EXPECT_TRUE(std::is_permutation(copy.begin(), copy.end(), original.begin()));
    // A shuffle may by chance return the original order, so one changed copy out of ten is enough.
    anyMoved = anyMoved || copy != original;
  }
  EXPECT_EQ(source, original);
  EXPECT_TRUE(anyMoved);
}

TEST(ArrayShuffle, WithoutKeepingTheSourceShufflesItInPlace) {
  Engine::Random::Seed(6);
  std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<int> original = source;
  const std::vector<int> returned = ArrayExtensions::Shuffle(source, false);
  EXPECT_EQ(returned, source);
  EXPECT_NE(source, original);
  EXPECT_TRUE(std::is_permutation(source.begin(), source.end(), original.begin()));
}

// Every order of three items turns up about equally often: a biased shuffle would not.
template <class Shuffler>
void ExpectUniformOrders(Shuffler shuffle) {
  Engine::Random::Seed(42);
  std::map<std::vector<int>, int> counts;
  const int rounds = 60000;
  for (int i = 0; i < rounds; ++i) {
    std::vector<int> items{0, 1, 2};
    shuffle(items);
    ++counts[items];
  }
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) {
    // Each order is due 10000 times, give or take 1000. Swapping every item with any of the three
    // slots would give some orders 4/27 of the rounds, about 8889, and others 5/27, about 11111;
    // both fall outside the margin.
    EXPECT_NEAR(count, rounds / 6, rounds / 60);
  }
}

TEST(Shuffle, EveryOrderIsEquallyLikely) {
  ExpectUniformOrders([](std::vector<int>& items) { ListExtensions::Shuffle(items); });
  ExpectUniformOrders([](std::vector<int>& items) { ArrayExtensions::Shuffle(items, false); });
}

TEST(ListShuffle, WorksOnAnyIndexableList) {
  Engine::Random::Seed(3);
  std::deque<int> deque{1, 2, 3, 4, 5};
  ListExtensions::Shuffle(deque);
  std::vector<int> sorted(deque.begin(), deque.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
  std::array<int, 1> single{7};
  ListExtensions::Shuffle(single);
  EXPECT_EQ(single[0], 7);
  std::vector<int> empty;
  ListExtensions::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
