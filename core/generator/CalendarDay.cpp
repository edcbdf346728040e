/*
 * Converts between a written date, its year, month and day, and a plain count of days, in whole
 * numbers only. Plus and Weekday rest on that count, so the two conversions must remain exact
 * inverses.
 */
#include "core/generator/CalendarDay.h"

#include <cstdio>

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Needs a month in 1..12, since it indexes the table directly.
  return month == 2 && IsLeap(year) ? 29 : DAYS[month - 1];
}

bool ReadDigits(std::string_view text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<CalendarDay> CalendarDay::Parse(std::string_view text) {
  CalendarDay day;
  // The length is tested first, which keeps the fixed positions and ReadDigits inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ReadDigits(text, 0, 4, day.year) ||
      !ReadDigits(text, 5, 2, day.month) || !ReadDigits(text, 8, 2, day.day)) {
    return std::nullopt;
  }
  // The day's upper limit comes last, so DaysInMonth never sees a bad month.
  if (day.year < 2000 || day.month < 1 || day.month > 12 || day.day < 1 || day.day > DaysInMonth(day.year, day.month)) {
    return std::nullopt;
  }
  return day;
}

// The civil-calendar conversions below count in eras of 400 years, which repeat exactly.
int CalendarDay::DaysSinceEpoch() const {
  // Years are counted from March, which puts the leap day at the very end. January 1970 therefore
  // belongs to 1969.
  const int y = month <= 2 ? year - 1 : year;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 the era is 4 and the day of the era 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

CalendarDay CalendarDay::FromDaysSinceEpoch(int days) {
  const int z = days + 719468;
  // Division rounds towards zero, so negative values are shifted first to round down.
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365.
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int shiftedMonth = (5 * dayOfYear + 2) / 153;
  CalendarDay result;
  result.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  // Months 0..9 are March to December; 10 and 11 are January and February, whose year is raised by
  // one below.
  result.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  result.year = yearOfEra + era * 400 + (result.month <= 2 ? 1 : 0);
  return result;
}

std::string CalendarDay::ToString() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// 1970-01-01 was a Thursday.
int CalendarDay::Weekday() const { return ((DaysSinceEpoch() % 7) + 7 + 3) % 7; }
