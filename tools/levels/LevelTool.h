// pairadise-levels: solve, check, show, play and generate levels with the game's own Board.
// Bad input (no file, not JSON, an invalid record, an index out of range, a bad option)
// is one line on err and exit code 2.
#pragma once

#include <ostream>
#include <string>
#include <vector>

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
