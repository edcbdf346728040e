/*
 * Applies wins to the record and answers questions about it, keeping bests from ever falling and
 * the list of endless stars as long as the highest number won.
 */
#include "progress/DailyRecord.h"

#include <algorithm>

void DailyRecord::RecordDaily(const CalendarDay& day, int stars, int moves) {
  moves = std::clamp(moves, 1, MAX_MOVES);
  const auto [entry, firstWin] = days.try_emplace(day, DailyResult{stars, moves});
  if (!firstWin) {
    entry->second.stars = std::max(entry->second.stars, stars);
    entry->second.moves = std::min(entry->second.moves, moves);
    return;
  }
  const std::optional<CalendarDay>& last = streak.lastSolved;
  if (last && day <= *last) {
    return;
  }
  // With a streak of 4 ending on the 3rd, a win on the 4th gives 5 and one on the 6th gives 1.
  streak.current = last && day == last->Plus(1) ? std::min(streak.current + 1, MAX_STREAK) : 1;
  // last refers to this very field, so it may change only after the count above has used it.
  streak.lastSolved = day;
  streak.best = std::max(streak.best, streak.current);
}

std::optional<DailyResult> DailyRecord::Daily(const CalendarDay& day) const {
  const auto found = days.find(day);
  if (found == days.end()) {
    return std::nullopt;
  }
  return found->second;
}

int DailyRecord::CurrentStreak(const CalendarDay& today) const {
  const std::optional<CalendarDay>& last = streak.lastSolved;
  return last && *last >= today.Plus(-1) ? streak.current : 0;
}

void DailyRecord::RecordEndless(int number, int stars) {
  if (number < 1 || number > MAX_ENDLESS) {
    return;
  }
  endless.highest = std::max(endless.highest, number);
  // Numbers skipped on the way get 0 stars; highest never falls, so this cuts nothing off.
  endless.stars.resize(static_cast<std::size_t>(endless.highest), 0);
  int& best = endless.stars[static_cast<std::size_t>(number - 1)];
  best = std::max(best, stars);
}

int DailyRecord::EndlessStars(int number) const {
  if (number < 1 || number > static_cast<int>(endless.stars.size())) {
    return 0;
  }
  return endless.stars[static_cast<std::size_t>(number - 1)];
}
