// The daily record's rules: a day's bests, the streak across days (a day after the last, a
// gap, the same day again, a clock set back) as the player sees it on a given day, and how
// far the endless road is open.
#include "progress/DailyRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a calendar day from text such as "2027-01-03". The parse result is dereferenced
// unchecked, so the text must be a date that Parse accepts.
CalendarDay Day(const char* text) { return *CalendarDay::Parse(text); }

struct Win {
  const char* day;
  int stars;
  int moves;
};

// One row: the wins in the order they are played, which need not be date order, and the streak
// they must leave. lastSolved is the latest day solved, not the day of the last win recorded.
struct StreakCase {
  const char* name;
  std::vector<Win> wins;
  int current;
  int best;
  const char* lastSolved;
};

TEST(DailyRecordTest, StreakFollowsTheDaysSolved) {
  // Traced for the missed day: the 1st and 2nd make a streak of 2, the 4th is two days after the
  // 2nd, so current falls to 1 while best stays 2. With the clock set back, the 4th and 5th make
  // 2, and the win on the 2nd leaves both the count and lastSolved at the 5th.
  const StreakCase cases[] = {
      {"first win", {{"2027-01-03", 3, 7}}, 1, 1, "2027-01-03"},
      {"three days in a row", {{"2027-01-01", 2, 9}, {"2027-01-02", 3, 5}, {"2027-01-03", 1, 12}}, 3, 3, "2027-01-03"},
      {"across a month and a year",
       {{"2026-12-30", 3, 5}, {"2026-12-31", 3, 5}, {"2027-01-01", 3, 5}},
       3,
       3,
       "2027-01-01"},
      {"a leap day", {{"2028-02-28", 3, 5}, {"2028-02-29", 3, 5}, {"2028-03-01", 3, 5}}, 3, 3, "2028-03-01"},
      {"a missed day starts again at one",
       {{"2027-01-01", 3, 5}, {"2027-01-02", 3, 5}, {"2027-01-04", 3, 5}},
       1,
       2,
       "2027-01-04"},
      {"the same day again changes only its bests",
       {{"2027-01-01", 3, 5}, {"2027-01-02", 1, 12}, {"2027-01-02", 3, 6}},
       2,
       2,
       "2027-01-02"},
      {"a clock set back records the day and keeps the streak",
       {{"2027-01-04", 3, 5}, {"2027-01-05", 3, 5}, {"2027-01-02", 2, 8}},
       2,
       2,
       "2027-01-05"},
      {"after the clock comes back the streak goes on",
       {{"2027-01-04", 3, 5}, {"2027-01-02", 2, 8}, {"2027-01-05", 3, 5}},
       2,
       2,
       "2027-01-05"},
      {"an old day between two solved ones does not join them",
       {{"2027-01-01", 3, 5}, {"2027-01-03", 3, 5}, {"2027-01-02", 3, 5}},
       1,
       1,
       "2027-01-03"},
      {"the best outlives a broken streak",
       {{"2027-01-01", 3, 5}, {"2027-01-02", 3, 5}, {"2027-01-03", 3, 5}, {"2027-02-01", 3, 5}, {"2027-02-02", 3, 5}},
       2,
       3,
       "2027-02-02"},
  };
  for (const StreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    DailyRecord record;
    for (const Win& win : c.wins) {
      record.RecordDaily(Day(win.day), win.stars, win.moves);
    }
    EXPECT_EQ(record.streak.current, c.current);
    EXPECT_EQ(record.streak.best, c.best);
    // Stops this test if no day was kept, because the next line dereferences it.
    ASSERT_TRUE(record.streak.lastSolved);
    EXPECT_EQ(record.streak.lastSolved->ToString(), c.lastSolved);
  }
}

// 2 stars in 9 moves, then 3 in 7, then 1 in 14 leave 3 in 7: the second win improves both numbers
// and the third neither. A day without a win gives an empty result, not zeros.
TEST(DailyRecordTest, ADayKeepsItsMostStarsAndFewestMoves) {
  DailyRecord record;
  record.RecordDaily(Day("2027-01-03"), 2, 9);
  record.RecordDaily(Day("2027-01-03"), 3, 7);
  record.RecordDaily(Day("2027-01-03"), 1, 14);
  EXPECT_EQ(record.Daily(Day("2027-01-03")), (DailyResult{3, 7}));
  EXPECT_FALSE(record.Daily(Day("2027-01-02")));
}

TEST(DailyRecordTest, TheStreakShownOnADayIsBrokenOnceAWholeDayWentUnsolved) {
  DailyRecord record;
  record.RecordDaily(Day("2027-01-02"), 3, 5);
  record.RecordDaily(Day("2027-01-03"), 3, 5);
  // The last win is on the 3rd with a streak of 2. On the 4th that day can still be solved, so 2
  // is shown; on the 5th the whole 4th has passed, so 0. The rows share one record, and the last
  // one expects 2 after two zeros, so asking about a later day must not change the stored streak.
  const struct {
    const char* today;
    int shown;
  } cases[] = {
      {"2027-01-03", 2},  // solved today
      {"2027-01-04", 2},  // today still to play
      {"2027-01-05", 0},  // yesterday missed
      {"2028-01-03", 0},
      {"2027-01-01", 2},  // a clock set back breaks nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.today);
    EXPECT_EQ(record.CurrentStreak(Day(c.today)), c.shown);
  }
  EXPECT_EQ(DailyRecord{}.CurrentStreak(Day("2027-01-03")), 0);
}

TEST(DailyRecordTest, TheEndlessRoadOpensOneBeyondTheHighestWon) {
  DailyRecord record;
  EXPECT_TRUE(record.EndlessOpen(1));
  EXPECT_FALSE(record.EndlessOpen(2));
  EXPECT_FALSE(record.EndlessOpen(0));
  // Level 1 goes from 2 to 3 stars and level 2 keeps its 3 after a win with 1. Winning level 1
  // again does not pull the highest back from 2.
  record.RecordEndless(1, 2);
  record.RecordEndless(2, 3);
  record.RecordEndless(1, 3);
  record.RecordEndless(2, 1);
  EXPECT_EQ(record.endless.highest, 2);
  EXPECT_EQ(record.EndlessStars(1), 3);
  EXPECT_EQ(record.EndlessStars(2), 3);
  EXPECT_EQ(record.EndlessStars(3), 0);
  EXPECT_TRUE(record.EndlessOpen(3));
  EXPECT_FALSE(record.EndlessOpen(4));
  // Levels count from 1, so a win on 0 changes nothing.
  record.RecordEndless(0, 3);
  EXPECT_EQ(record.endless.highest, 2);
}

// Every record a win makes is one the file can hold.
TEST(DailyRecordTest, WinsBeyondTheLimitsAreKeptAtThem) {
  DailyRecord record;
  record.RecordDaily(Day("2027-01-03"), 0, DailyRecord::MAX_MOVES + 500);
  EXPECT_EQ(record.Daily(Day("2027-01-03")), (DailyResult{0, DailyRecord::MAX_MOVES}));
  // Set directly to reach the end of the road without winning every level. There the rule of one
  // beyond the highest stops: the next level stays closed, and a win on it leaves the highest as
  // it was.
  record.endless.highest = DailyRecord::MAX_ENDLESS;
  EXPECT_FALSE(record.EndlessOpen(DailyRecord::MAX_ENDLESS + 1));
  record.RecordEndless(DailyRecord::MAX_ENDLESS + 1, 3);
  EXPECT_EQ(record.endless.highest, DailyRecord::MAX_ENDLESS);
}

}  // namespace
