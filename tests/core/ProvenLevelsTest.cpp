// The generated levels' contract, over many days and the start of the endless road: proven,
// inside the game's limits, nothing on the board decorative, rarely won by chance, and the
// same level from the same day on every build.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "core/BasicBoard.h"
#include "core/LevelDocument.h"
#include "core/SilentBoardListener.h"
#include "core/generator/Generator.h"
#include "core/generator/ProvenLevels.h"
#include "core/generator/RandomPlay.h"
#include "core/solver/MoveOutcome.h"
#include "core/solver/Solver.h"

#include <nlohmann/json.hpp>

namespace {

// 64-bit FNV-1a: the same on every standard library, which std::hash is not.
std::uint64_t Fingerprint(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char ch : text) {
    hash = (hash ^ static_cast<unsigned char>(ch)) * 0x100000001b3ull;
  }
  return hash;
}

bool StartsWithEqualFruitsSideBySide(const LevelRecord& level) {
  const auto top = [&](int c, int r) { return level.SecondNumber(c, r) & 15; };
  for (int r = 0; r < level.dimy; ++r) {
    for (int c = 0; c < level.dimx; ++c) {
      const int code = top(c, r);
      if (code < Tile::FRUIT_FIRST || code > Tile::FRUIT_LAST) continue;
      if ((c + 1 < level.dimx && top(c + 1, r) == code) || (r + 1 < level.dimy && top(c, r + 1) == code)) return true;
    }
  }
  return false;
}

bool SolutionWins(const LevelRecord& level) {
  BasicBoard<SilentBoardListener> board(SilentBoardListener::Shared());
  if (!board.LoadLevel(level, 0)) return false;
  for (std::size_t i = 0; i < level.solution.size(); ++i) {
    const MoveOutcome outcome = PlayMove(board, static_cast<eMove>(level.solution[i]));
    if (outcome == MoveOutcome::WON) return i + 1 == level.solution.size();
    if (outcome != MoveOutcome::CONTINUES) return false;
  }
  return false;
}

void ExpectPlayable(const ProvenLevel& made, const std::string& what) {
  SCOPED_TRACE(what);
  const LevelRecord& level = made.record;
  // What the game would read back from a level document.
  const LevelDocument::Entry read = LevelDocument::ReadRecord(nlohmann::json::parse(LevelRecordToJson(level)), 0);
  ASSERT_TRUE(read.record.has_value()) << read.error;
  EXPECT_LE(level.dimx, 8);
  EXPECT_LE(level.dimy, 6);
  EXPECT_FALSE(StartsWithEqualFruitsSideBySide(level));
  Solver solver;
  const SolveResult proof = solver.Solve(level);
  ASSERT_EQ(proof.outcome, SolveResult::Outcome::SOLVED);
  EXPECT_EQ(static_cast<int>(proof.solution.size()), level.moves);
  EXPECT_EQ(static_cast<int>(level.solution.size()), level.moves);
  EXPECT_TRUE(SolutionWins(level));
  EXPECT_TRUE(Generator::EveryMechanicMatters(solver, level, level.moves));
  // The generator keeps boards that at most 5 of its 100 random games win; other games may
  // do a little better by luck.
  EXPECT_LE(RandomPlay::Wins(level, 100, 2 * level.moves, 99), 15);
  EXPECT_FALSE(level.freeitems.empty()) << "no scenery";
}

TEST(ProvenLevels, EveryDailyOfTwoMonthsIsProvenAndAsHardAsItsWeekday) {
  const CalendarDay first = *CalendarDay::Parse("2027-01-04");  // a Monday
  int lowest[ProvenLevels::DIFFICULTIES];
  int highest[ProvenLevels::DIFFICULTIES];
  std::fill(std::begin(lowest), std::end(lowest), 1000);
  std::fill(std::begin(highest), std::end(highest), 0);
  std::set<int> worlds;
  for (int offset = 0; offset < 56; ++offset) {
    const CalendarDay day = first.Plus(offset);
    const ProvenLevel made = ProvenLevels::Daily(day);
    ExpectPlayable(made, day.ToString());
    EXPECT_EQ(made.difficulty, day.Weekday());
    lowest[made.difficulty] = std::min(lowest[made.difficulty], made.record.moves);
    highest[made.difficulty] = std::max(highest[made.difficulty], made.record.moves);
    worlds.insert(made.world);
  }
  // Gentle on Monday, hardest on Sunday.
  EXPECT_GE(lowest[0], 3);
  EXPECT_LE(highest[0], 6);
  EXPECT_GE(lowest[6], 10);
  EXPECT_LE(highest[6], 16);
  EXPECT_LT(highest[0], lowest[6]);
  EXPECT_EQ(worlds.size(), 3u);
}

TEST(ProvenLevels, TheEndlessRoadStartsGentleAndIsProvenAllAlong) {
  EXPECT_FALSE(ProvenLevels::Endless(0).has_value());
  EXPECT_FALSE(ProvenLevels::Endless(-5).has_value());
  for (int number : {1, 2, 3, 12, 13, 40, 61, 80, 200, 100000}) {
    const std::optional<ProvenLevel> made = ProvenLevels::Endless(number);
    ASSERT_TRUE(made.has_value());
    ExpectPlayable(*made, "endless " + std::to_string(number));
  }
  EXPECT_EQ(ProvenLevels::Endless(1)->difficulty, 0);
  EXPECT_EQ(ProvenLevels::Endless(100000)->difficulty, ProvenLevels::DIFFICULTIES - 1);
}

// Pinned: a change here changes the puzzle every player gets that day, so it must be meant.
TEST(ProvenLevels, TheSameDayGivesTheSameLevelOnEveryBuild) {
  struct Pin {
    const char* day;
    int moves;
    std::uint64_t fingerprint;
  };
  const Pin pins[] = {
      {"2027-01-04", 4, 12258300747338516888ull},
      {"2027-01-10", 13, 10743596497400873467ull},
      {"2031-07-15", 5, 16316222715163913439ull},
  };
  for (const Pin& pin : pins) {
    const CalendarDay day = *CalendarDay::Parse(pin.day);
    const std::string json = LevelRecordToJson(ProvenLevels::Daily(day).record);
    EXPECT_EQ(json, LevelRecordToJson(ProvenLevels::Daily(day).record));
    EXPECT_EQ(ProvenLevels::Daily(day).record.moves, pin.moves) << pin.day;
    EXPECT_EQ(Fingerprint(json), pin.fingerprint) << pin.day << ": " << json;
  }
}

}  // namespace
