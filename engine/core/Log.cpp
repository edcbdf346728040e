#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace Engine::Log {
namespace {

Sink& CurrentSink() {
  static Sink sink;
  return sink;
}

}  // namespace

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Write(LogLevel level, std::string_view text) {
  if (const Sink& sink = CurrentSink()) {
    sink(LogLine{level, std::string(text)});
    return;
  }
  const std::string_view name = LevelName(level);
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(text.size()), text.data());
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

Sink SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace Engine::Log
