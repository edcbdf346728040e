// A day of the calendar as the player's clock names it, counted in whole days so that every
// platform agrees on it: no time zones, no floating point.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

struct CalendarDay {
  int year = 1970;
  int month = 1;
  int day = 1;

  // "YYYY-MM-DD" of a real day in the years 2000..9999; nothing for anything else.
  static std::optional<CalendarDay> Parse(std::string_view text);
  static CalendarDay FromDaysSinceEpoch(int days);

  std::string ToString() const;
  // Days since 1970-01-01.
  int DaysSinceEpoch() const;
  // 0 for Monday up to 6 for Sunday.
  int Weekday() const;
  CalendarDay Plus(int days) const { return FromDaysSinceEpoch(DaysSinceEpoch() + days); }

  auto operator<=>(const CalendarDay&) const = default;
};
