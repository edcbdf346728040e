// Reads what the game logged each frame: an error that is not on the short list of
// expected ones fails the run; warnings are counted.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogWatch {
 public:
  // The first unexpected error among the lines, if any; every line is counted.
  std::optional<std::string> Read(const std::vector<Engine::LogLine>& lines);
  std::size_t Warnings() const { return warnings_; }
  std::size_t ExpectedErrors() const { return expectedErrors_; }

  static bool Expected(const std::string& error);

 private:
  std::size_t warnings_ = 0;
  std::size_t expectedErrors_ = 0;
};
