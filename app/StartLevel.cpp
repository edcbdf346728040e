/*
 * Checks a requested level, day or endless number against the game's data and only then stores it
 * in Globals, so a refusal leaves the earlier choice in place.
 */
#include "app/StartLevel.h"

#include <algorithm>
#include <optional>

#include "core/generator/CalendarDay.h"
#include "progress/DailyFile.h"
#include "progress/Globals.h"

bool ChooseStartLevel(int level) {
  Globals& globals = Globals::Instance();
  if (globals.LevelJSON(level) == nullptr) {
    return false;
  }
  globals.SetLevelIndexToLoad(level);
  return true;
}

std::string ChooseDaily(const std::string& day) {
  const CalendarDay today = DailyFile::Today();
  // An empty day skips parsing and takes today, which then passes the date check below.
  const std::optional<CalendarDay> parsed = day.empty() ? today : CalendarDay::Parse(day);
  if (!parsed) {
    return "\"" + day + "\" is not a day YYYY-MM-DD";
  }
  const CalendarDay chosen = *parsed;
  if (chosen > today) {
    return "the puzzle of " + chosen.ToString() + " is not out yet: today is " + today.ToString();
  }
  Globals::Instance().SetLevelSourceToLoad(LevelSource::Daily(chosen));
  return {};
}

std::string ChooseEndless(int number) {
  const DailyRecord& record = DailyFile::Instance().Record();
  if (!record.EndlessOpen(number)) {
    // With 4 as the highest, the message says the road is open up to 5, capped at MAX_ENDLESS.
    return "endless level " + std::to_string(number) + " is not open yet: the endless road is open up to " +
           std::to_string(std::min(record.endless.highest + 1, DailyRecord::MAX_ENDLESS));
  }
  Globals::Instance().SetLevelSourceToLoad(LevelSource::Endless(number));
  return {};
}
