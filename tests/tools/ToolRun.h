// Runs the level tool in the test's own process and keeps what it said and its exit code.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tools/levels/LevelTool.h"

struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

inline ToolRun Tool(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunLevelTool(args, out, err);
  return {code, out.str(), err.str()};
}
