/*
 * Checks CalendarDay against tables of dates. Text goes through Parse, which gives an empty result
 * for a refused date, and a parsed day is turned back into text or a day count to show that
 * nothing was lost. Known day counts and weekdays pin the arithmetic.
 */
#include <gtest/gtest.h>

#include "core/generator/CalendarDay.h"

namespace {

TEST(CalendarDay, ReadsOnlyRealDaysWrittenInFull) {
  struct Case {
    const char* text;
    bool valid;
  };
  // February 28 is a real day of 1900, so that row and 1999-12-31 are refused for their year;
  // 2000-01-01 is the earliest day accepted here.
  const Case cases[] = {
      {"2027-01-03", true},  {"2024-02-29", true},  {"2000-01-01", true},   {"9999-12-31", true},
      {"2023-02-29", false}, {"1900-02-28", false}, {"1999-12-31", false},  {"2027-13-01", false},
      {"2027-00-10", false}, {"2027-04-31", false}, {"2027-1-3", false},    {"2027/01/03", false},
      {"", false},           {"2027-01-03x", false}, {"+027-01-03", false}, {"2027-01-0a", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalendarDay::Parse(c.text).has_value(), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(CalendarDay::Parse(c.text)->ToString(), c.text);
    }
  }
}

TEST(CalendarDay, CountsDaysAndWeekdaysAcrossMonthsYearsAndLeapDays) {
  struct Case {
    const char* text;
    int days;
    int weekday;  // 0 Monday
  };
  const Case cases[] = {
      {"2000-01-01", 10957, 5}, {"2000-02-29", 11016, 1}, {"2000-03-01", 11017, 2},
      {"2026-12-31", 20818, 3}, {"2027-01-03", 20821, 6}, {"2027-01-04", 20822, 0},
  };
  for (const Case& c : cases) {
    const CalendarDay day = *CalendarDay::Parse(c.text);
    EXPECT_EQ(day.DaysSinceEpoch(), c.days) << c.text;
    EXPECT_EQ(day.Weekday(), c.weekday) << c.text;
    EXPECT_EQ(CalendarDay::FromDaysSinceEpoch(c.days), day) << c.text;
  }
  // Three days on crosses the year end into 2028.
  const CalendarDay start = *CalendarDay::Parse("2027-12-30");
  EXPECT_EQ(start.Plus(3).ToString(), "2028-01-02");
  EXPECT_EQ(start.Plus(-365).ToString(), "2026-12-30");
  EXPECT_LT(start, start.Plus(1));
}

}  // namespace
