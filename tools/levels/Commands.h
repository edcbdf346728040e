// The level tool's commands. Each takes the words after its name and returns the exit
// code; bad input is thrown as ToolInputError. A record whose pieces disagree with its
// codes is refused by every command alike: its error line on err and exit code 1.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/LevelRecord.h"

namespace Commands {

int Solve(std::vector<std::string> args, std::ostream& out, std::ostream& err);
int Check(std::vector<std::string> args, std::ostream& out, std::ostream& err);
int Show(std::vector<std::string> args, std::ostream& out, std::ostream& err);
int Play(std::vector<std::string> args, std::ostream& out, std::ostream& err);
int Generate(std::vector<std::string> args, std::ostream& out, std::ostream& err);
// The puzzles of a day and the days after it, and the endless road's levels from a number.
int Daily(std::vector<std::string> args, std::ostream& out);
int Endless(std::vector<std::string> args, std::ostream& out);
// The codes of a document's levels, and codes back as a document of proven levels.
int Code(std::vector<std::string> args, std::ostream& out);
int Decode(std::vector<std::string> args, std::ostream& out, std::ostream& err);

// Why the moves do not win the level in exactly their number of counted moves; empty if they do.
std::string ReplayFault(const LevelRecord& level, const std::vector<int>& moves);

}  // namespace Commands
