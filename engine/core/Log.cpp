/*
 * Appends the active contexts to a message, then hands the line to the installed sink or, without
 * one, prints it to stderr. Info, Warning and Error all go through Write; the sink and the context
 * list are function-local statics shared by all callers.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace Engine::Log {
namespace {

Sink& CurrentSink() {
  static Sink sink;
  return sink;
}

std::vector<std::string>& Contexts() {
  static std::vector<std::string> contexts;
  return contexts;
}

}  // namespace

Context::Context(std::string where) { Contexts().push_back(std::move(where)); }

// Pops the last entry without checking whose it is, so contexts must end in reverse order of
// creation, as nested locals do.
Context::~Context() { Contexts().pop_back(); }

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Write(LogLevel level, std::string_view message) {
  std::string line(message);
  for (const std::string& where : Contexts()) {
    line += " (in " + where + ")";
  }
  const std::string_view text = line;
  if (const Sink& sink = CurrentSink()) {
    sink(LogLine{level, line});
    return;
  }
  const std::string_view name = LevelName(level);
  // A string_view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(text.size()), text.data());
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

Sink SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace Engine::Log
