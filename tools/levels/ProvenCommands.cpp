// daily and endless: the generated levels the game plays, written as a level document so that
// any solver, the check command among them, can prove them again.
#include <optional>

#include "core/LevelDocument.h"
#include "core/generator/ProvenLevels.h"
#include "tools/levels/Commands.h"
#include "tools/levels/ToolInput.h"

namespace {

// How many levels one call may write; more would only be a mistake at the prompt.
constexpr int MAX_COUNT = 1000;

int CountArgument(const std::vector<std::string>& args, const char* command) {
  if (args.size() > 2) {
    throw ToolInputError(std::string(command) + " takes at most two arguments");
  }
  const int count = args.size() == 2 ? ToolInput::ParseInteger(args[1], "COUNT") : 1;
  if (count < 1 || count > MAX_COUNT) {
    throw ToolInputError("COUNT must lie in 1.." + std::to_string(MAX_COUNT));
  }
  return count;
}

void WriteDocument(const std::vector<LevelRecord>& levels, std::ostream& out) {
  out << "{\"levels\":[\n";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    out << LevelRecordToJson(levels[i]) << (i + 1 < levels.size() ? ",\n" : "\n");
  }
  out << "]}\n";
}

}  // namespace

namespace Commands {

int Daily(std::vector<std::string> args, std::ostream& out) {
  if (args.empty()) {
    throw ToolInputError("daily needs a day, YYYY-MM-DD");
  }
  const std::optional<CalendarDay> first = CalendarDay::Parse(args[0]);
  if (!first) {
    throw ToolInputError("\"" + args[0] + "\" is not a day of the form YYYY-MM-DD from the year 2000 on");
  }
  const int count = CountArgument(args, "daily");
  std::vector<LevelRecord> levels;
  for (int day = 0; day < count; ++day) {
    levels.push_back(ProvenLevels::Daily(first->Plus(day)).record);
  }
  WriteDocument(levels, out);
  return 0;
}

int Endless(std::vector<std::string> args, std::ostream& out) {
  if (args.empty()) {
    throw ToolInputError("endless needs a level number, 1 or more");
  }
  const int first = ToolInput::ParseInteger(args[0], "N");
  if (first < ProvenLevels::FIRST_ENDLESS) {
    throw ToolInputError("the endless levels are numbered from 1");
  }
  const int count = CountArgument(args, "endless");
  std::vector<LevelRecord> levels;
  for (int number = first; number < first + count; ++number) {
    levels.push_back(ProvenLevels::Endless(number)->record);
  }
  WriteDocument(levels, out);
  return 0;
}

}  // namespace Commands
