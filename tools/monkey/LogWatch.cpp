#include "tools/monkey/LogWatch.h"

#include <algorithm>
#include <string_view>

namespace {

// Errors the game may log under the monkey's hands without anything being wrong. Each
// needs a reason; keep the list short.
const std::vector<std::string_view>& ErrorsExpected() {
  static const std::vector<std::string_view> expected = {};
  return expected;
}

}  // namespace

bool LogWatch::Expected(const std::string& error) {
  return std::any_of(ErrorsExpected().begin(), ErrorsExpected().end(),
                     [&](std::string_view expected) { return error.find(expected) != std::string::npos; });
}

std::optional<std::string> LogWatch::Read(const std::vector<Engine::LogLine>& lines) {
  std::optional<std::string> unexpected;
  for (const Engine::LogLine& line : lines) {
    if (line.level == Engine::LogLevel::Warning) {
      ++warnings_;
    } else if (line.level == Engine::LogLevel::Error) {
      if (Expected(line.text)) {
        ++expectedErrors_;
      } else if (!unexpected) {
        unexpected = line.text;
      }
    }
  }
  return unexpected;
}
