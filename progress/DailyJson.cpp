/*
 * Turns the daily record's text into values and back. Parse hands the three known members to the
 * readers below, which fill parts of one record and report through a Reader that appends to the
 * result's own list of problems. A bad value is noted and reading goes on; a root that is no
 * object ends it at once. Other members travel as JSON text in the document, and Write puts them
 * back first, so the known ones win over them.
 */
#include "progress/DailyJson.h"

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

constexpr const char* DAYS = "days";
constexpr const char* STREAK = "streak";
constexpr const char* ENDLESS = "endless";

// A whole number in low..high, whatever its size in the text.
std::optional<int> WholeIn(const Json& value, int low, int high) {
  // A number written as 3.0 is a float to the library and is refused here.
  if (!value.is_number_integer()) {
    return std::nullopt;
  }
  // Above the signed range a number would wrap round when read as one.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
    return std::nullopt;
  }
  const auto number = value.get<std::int64_t>();
  return number >= low && number <= high ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
}

// Reads what the member of object names, or notes the problem; a missing member is fresh.
class Reader {
 public:
  explicit Reader(std::vector<std::string>& problems) : _problems(problems) {}

  // Null means either missing, which is no problem, or of the wrong type, which is noted. The
  // pointer leads into parent and lives no longer than it.
  const Json* Object(const Json& parent, const char* name, const std::string& what) {
    const auto found = parent.find(name);
    if (found == parent.end()) {
      return nullptr;
    }
    if (!found->is_object()) {
      Problem(what + " is not an object");
      return nullptr;
    }
    return &*found;
  }

  // A missing and a bad number both give low, but only the bad one is noted.
  int Whole(const Json& parent, const char* name, int low, int high, const std::string& what) {
    const auto found = parent.find(name);
    if (found == parent.end()) {
      return low;
    }
    const std::optional<int> number = WholeIn(*found, low, high);
    if (!number) {
      Problem(what + " is not a whole number " + std::to_string(low) + ".." + std::to_string(high));
      return low;
    }
    return *number;
  }

  void Problem(std::string problem) { _problems.push_back(std::move(problem)); }

 private:
  std::vector<std::string>& _problems;
};

void ReadDays(const Json& days, DailyRecord& record, Reader& reader) {
  for (const auto& [key, value] : days.items()) {
    const std::optional<CalendarDay> day = CalendarDay::Parse(key);
    // Unlike in Reader::Whole, a missing number counts as bad here, so a day without its moves is
    // dropped whole. The contains test comes first because at throws on a missing name.
    const auto member = [&value](const char* name, int low, int high) {
      return value.is_object() && value.contains(name) ? WholeIn(value.at(name), low, high) : std::nullopt;
    };
    const std::optional<int> stars = member("stars", 0, DailyRecord::MAX_STARS);
    const std::optional<int> moves = member("moves", 1, DailyRecord::MAX_MOVES);
    if (!day || !stars || !moves) {
      reader.Problem("the day \"" + key + "\" is not a day with stars 0.." + std::to_string(DailyRecord::MAX_STARS) +
                     " and moves 1.." + std::to_string(DailyRecord::MAX_MOVES));
      continue;
    }
    record.days[*day] = {*stars, *moves};
  }
}

void ReadStreak(const Json& streak, DailyRecord& record, Reader& reader) {
  DailyStreak& read = record.streak;
  read.current = reader.Whole(streak, "current", 0, DailyRecord::MAX_STREAK, "the current streak");
  read.best = reader.Whole(streak, "best", 0, DailyRecord::MAX_STREAK, "the best streak");
  if (const auto last = streak.find("lastSolved"); last != streak.end()) {
    // A wrong type and a text that is no day both end up empty, so the one test below reports
    // either.
    read.lastSolved = last->is_string() ? CalendarDay::Parse(last->get<std::string>()) : std::nullopt;
    if (!read.lastSolved) {
      reader.Problem("the streak's last solved day is not a day YYYY-MM-DD");
    }
  }
  // This comes before the check of best, so a count thrown away here cannot raise it: current 5
  // and best 2 without a day become 0 and 2.
  if (read.current > 0 && !read.lastSolved) {
    reader.Problem("the current streak has no last solved day");
    read.current = 0;
  }
  if (read.best < read.current) {
    reader.Problem("the best streak is shorter than the current one");
    read.best = read.current;
  }
}

void ReadEndless(const Json& endless, DailyRecord& record, Reader& reader) {
  EndlessRoad& road = record.endless;
  road.highest = reader.Whole(endless, "highest", 0, DailyRecord::MAX_ENDLESS, "the endless road's highest number");
  // The list gets its full length first, so it matches highest however the stars turn out: highest
  // 3 with [3, 9] gives 3, 0, 0. A list that is too short is not noted.
  road.stars.assign(static_cast<std::size_t>(road.highest), 0);
  const auto stars = endless.find("stars");
  if (stars == endless.end()) {
    return;
  }
  if (!stars->is_array()) {
    reader.Problem("the endless road's stars are not a list");
    return;
  }
  if (stars->size() > road.stars.size()) {
    reader.Problem("the endless road has stars beyond its highest number");
  }
  bool bad = false;
  for (std::size_t i = 0; i < stars->size() && i < road.stars.size(); ++i) {
    const std::optional<int> value = WholeIn((*stars)[i], 0, DailyRecord::MAX_STARS);
    bad = bad || !value;
    road.stars[i] = value.value_or(0);
  }
  if (bad) {
    reader.Problem("the endless road's stars are not all whole numbers 0.." + std::to_string(DailyRecord::MAX_STARS));
  }
}

}  // namespace

namespace DailyJson {

DailyRead Parse(const std::string& text) {
  DailyRead read;
  // The false turns parse exceptions off: broken text gives a discarded value, which fails the
  // object test below.
  const Json root = Json::parse(text, nullptr, false);
  if (!root.is_object()) {
    read.problems.push_back(root.is_discarded() ? "it is not JSON" : "it is not a JSON object");
    return read;
  }
  Reader reader(read.problems);
  DailyRecord& record = read.document.record;
  if (const Json* days = reader.Object(root, DAYS, "the days")) {
    ReadDays(*days, record, reader);
  }
  if (const Json* streak = reader.Object(root, STREAK, "the streak")) {
    ReadStreak(*streak, record, reader);
  }
  if (const Json* endless = reader.Object(root, ENDLESS, "the endless road")) {
    ReadEndless(*endless, record, reader);
  }
  for (const auto& [name, value] : root.items()) {
    // A known member of the wrong type is not kept here either; it is already noted, and Write
    // makes it anew.
    if (name != DAYS && name != STREAK && name != ENDLESS) {
      read.document.otherMembers[name] = value.dump();
    }
  }
  return read;
}

std::string Write(const DailyDocument& document) {
  const DailyRecord& record = document.record;
  Json root = Json::object();
  for (const auto& [name, text] : document.otherMembers) {
    root[name] = Json::parse(text, nullptr, false);
  }
  // Begun as an object because an untouched value is written as null, which Parse would note as a
  // problem in a record without days.
  Json days = Json::object();
  for (const auto& [day, result] : record.days) {
    days[day.ToString()] = {{"stars", result.stars}, {"moves", result.moves}};
  }
  root[DAYS] = std::move(days);
  Json streak = {{"current", record.streak.current}, {"best", record.streak.best}};
  // Left out when empty, since ReadStreak would note a null.
  if (record.streak.lastSolved) {
    streak["lastSolved"] = record.streak.lastSolved->ToString();
  }
  root[STREAK] = std::move(streak);
  root[ENDLESS] = {{"highest", record.endless.highest}, {"stars", record.endless.stars}};
  return root.dump(2) + "\n";
}

}  // namespace DailyJson
