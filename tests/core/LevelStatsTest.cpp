/*
 * Checks the counters of one level, the change events they raise and the stars worked out from
 * them. Setting or incrementing a count calls the handlers of its event with the new value, while
 * level time grows without calling the handlers of either event. CalculateStars needs both the
 * minimum and the moves set first, as it compares the two.
 */
#include <gtest/gtest.h>

#include <limits>

#include <vector>

#include "core/LevelStats.h"

namespace {

TEST(LevelStats, StartsEmpty) {
  const LevelStats stats;
  EXPECT_EQ(stats.MinMoves(), 0);
  EXPECT_EQ(stats.Moves(), 0);
  EXPECT_EQ(stats.LevelTime(), 0.0f);
}

TEST(LevelStats, ListenersHearEveryChangeInSubscriptionOrder) {
  LevelStats stats;
  stats.SetMoves(4);
  EXPECT_EQ(stats.Moves(), 4);

  std::vector<std::string> heard;
  int first = 0;
  int second = 0;
  // The address of a local variable serves as the handler's identity. The key of first is used on
  // both events, yet removing it from OnMovesChange below leaves the handler of second in place.
  stats.OnMovesChange.Add(Engine::HandlerKey(&first), [&](int moves) { heard.push_back("first " + std::to_string(moves)); });
  stats.OnMovesChange.Add(Engine::HandlerKey(&second), [&](int moves) { heard.push_back("second " + std::to_string(moves)); });
  stats.OnMinMovesChange.Add(Engine::HandlerKey(&first), [&](int min) { heard.push_back("min " + std::to_string(min)); });
  stats.SetMoves(0);
  stats.SetMinMoves(7);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 0", "second 0", "min 7"}));
  EXPECT_EQ(stats.MinMoves(), 7);

  heard.clear();
  stats.OnMovesChange.Remove(Engine::HandlerKey(&first));
  stats.IncrementMoves();
  stats.IncrementMoves();
  stats.IncrementMoves();
  EXPECT_EQ(heard, (std::vector<std::string>{"second 1", "second 2", "second 3"}));
}

TEST(LevelStats, LevelTimeAccumulatesSilently) {
  LevelStats stats;
  int calls = 0;
  stats.OnMovesChange.Add(Engine::HandlerKey(&calls), [&](int) { ++calls; });
  stats.OnMinMovesChange.Add(Engine::HandlerKey(&calls), [&](int) { ++calls; });
  stats.AddLevelTime(0.5f);
  stats.AddLevelTime(0.25f);
  EXPECT_FLOAT_EQ(stats.LevelTime(), 0.75f);
  EXPECT_EQ(calls, 0);
}

TEST(LevelStats, StarsByMovesOverTheMinimum) {
  struct Case {
    int min, moves, stars;
  };
  // The margin grows with the minimum: two stars last until 1 move over at minimum 2, 2 over at 5
  // and 3 over at 8, and one star until 2, 4 and 6 over. Minimum 0 or 1 has no middle ground, so
  // one move over gives none. Fewer moves than the minimum still earn three.
  const Case cases[] = {
      {1, 1, 3}, {1, 2, 0},
      {2, 1, 3}, {2, 2, 3}, {2, 3, 2}, {2, 4, 1}, {2, 5, 0},
      {4, 4, 3}, {4, 5, 2}, {4, 6, 1}, {4, 7, 0},
      {5, 5, 3}, {5, 7, 2}, {5, 8, 1}, {5, 9, 1}, {5, 10, 0},
      {8, 8, 3}, {8, 11, 2}, {8, 14, 1}, {8, 15, 0},
      {10, 13, 2}, {10, 16, 1}, {10, 17, 0},
      {0, 0, 3}, {0, 1, 0},
  };
  for (const Case& c : cases) {
    LevelStats stats;
    stats.SetMinMoves(c.min);
    stats.SetMoves(c.moves);
    EXPECT_EQ(stats.CalculateStars(), c.stars) << "min " << c.min << " moves " << c.moves;
  }
}

// A minimum near the int limit used to overflow in the thresholds (minimum + 1 and beyond).
TEST(LevelStats, StarsNeverOverflowWhateverTheCounts) {
  constexpr int MAX = std::numeric_limits<int>::max();
  constexpr int MIN = std::numeric_limits<int>::min();
  struct Case {
    int min, moves, stars;
  };
  // With MIN and MAX even the distance between the counts does not fit an int, so a plain
  // subtraction would be undefined.
  const Case cases[] = {
      {MAX, MAX, 3}, {MAX - 1, MAX, 2}, {MAX, 0, 3}, {MIN, MAX, 0}, {MIN, MIN, 3}, {0, MAX, 0}, {-5, 0, 0},
  };
  for (const Case& c : cases) {
    LevelStats stats;
    stats.SetMinMoves(c.min);
    stats.SetMoves(c.moves);
    EXPECT_EQ(stats.CalculateStars(), c.stars) << "min " << c.min << " moves " << c.moves;
  }
  LevelStats stats;
  stats.SetMoves(MAX);
  // At the largest int the counter stays where it is instead of wrapping to a negative count.
  stats.IncrementMoves();
  EXPECT_EQ(stats.Moves(), MAX);
}

}  // namespace
