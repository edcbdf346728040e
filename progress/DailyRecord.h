// What the player has done beyond the shipped levels: the best result of each day's puzzle,
// the streak of days solved in a row, and how far along the endless road the player got.
// Plain values and the rules that change them; the file is DailyFile's business.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/generator/CalendarDay.h"

struct DailyResult {
  int stars = 0;
  int moves = 0;  // the fewest moves of a win

  bool operator==(const DailyResult&) const = default;
};

struct DailyStreak {
  int current = 0;  // days solved in a row, ending at lastSolved
  int best = 0;
  std::optional<CalendarDay> lastSolved;  // the latest day solved

  bool operator==(const DailyStreak&) const = default;
};

struct EndlessRoad {
  int highest = 0;         // the highest number won; the next one is open
  std::vector<int> stars;  // best stars of number i + 1, for every number up to highest

  bool operator==(const EndlessRoad&) const = default;
};

struct DailyRecord {
  static constexpr int MAX_STARS = 3;
  // Beyond any play, so that every record is one a file can hold: more moves than anyone
  // makes on one board, more days than the calendar holds, and an endless road longer than a
  // lifetime of play, where it ends.
  static constexpr int MAX_MOVES = 1'000'000;
  static constexpr int MAX_STREAK = 3'000'000;
  static constexpr int MAX_ENDLESS = 100'000;

  std::map<CalendarDay, DailyResult> days;
  DailyStreak streak;
  EndlessRoad endless;

  // A win of day's puzzle (moves counted up to MAX_MOVES). The day's bests only ever
  // improve. The first win of the day after the last one solved adds one to the streak; a
  // later day after a gap starts it again at 1; a day won before, or one earlier than the
  // last one solved (a clock set back, an old puzzle), leaves the streak as it is.
  void RecordDaily(const CalendarDay& day, int stars, int moves);
  std::optional<DailyResult> Daily(const CalendarDay& day) const;
  // The streak as the player sees it on today: it is broken (0) once a whole day went by
  // unsolved, and still alive on the day after the last one solved.
  int CurrentStreak(const CalendarDay& today) const;

  // A win of endless number (1..MAX_ENDLESS): the road is open one further, the number's
  // stars only ever improve.
  void RecordEndless(int number, int stars);
  // 0 for a number never won.
  int EndlessStars(int number) const;
  bool EndlessOpen(int number) const {
    return number >= 1 && number <= endless.highest + 1 && number <= MAX_ENDLESS;
  }

  bool operator==(const DailyRecord&) const = default;
};
