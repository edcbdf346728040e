// Information, warning and error lines. They go to stderr unless a sink is installed
// (the headless host installs one so tests can read what was logged).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {

using Sink = std::function<void(const LogLine&)>;

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Replaces the sink and returns the previous one; an empty sink restores stderr.
Sink SetSink(Sink sink);

std::string_view LevelName(LogLevel level);

// While one is alive, every line logged ends with " (in <where>)", so errors raised deep
// inside a loader name the file being read. They nest, innermost last.
class Context {
 public:
  explicit Context(std::string where);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
};

}  // namespace Log
}  // namespace Engine
