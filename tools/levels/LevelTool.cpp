/*
 * Takes the words of the command line, picks the command by the first one and hands it the rest.
 * Commands return their own exit code and throw ToolInputError for bad input, which is turned into
 * an error line and code 2 in this one place. Other exceptions are not caught here and reach the
 * caller.
 */
#include "tools/levels/LevelTool.h"

#include "tools/levels/Commands.h"
#include "tools/levels/ToolInput.h"

namespace {

constexpr const char* USAGE =
    "usage: pairadise-levels COMMAND ...\n"
    "  solve FILE [INDEX...] [--max-states N]   fewest moves of each level\n"
    "  check FILE [--expect COUNT] [--content DIR] [--max-states N]\n"
    "                                           validate, solve and verify every level\n"
    "  show FILE INDEX                          draw a level\n"
    "  play FILE INDEX MOVES...                 play moves (0-3 or R U L D) and draw each\n"
    "  generate [constraints]                   search for new levels (see tools/levels/README.md)\n"
    "  daily YYYY-MM-DD [DAYS]                  the puzzles of that day and the days after, as a level document\n"
    "  endless N [COUNT]                        the endless road's levels from number N, as a level document\n"
    "  code FILE [INDEX...] [--world W]         each level's code, to pass it on\n"
    "  decode CODE... [--max-states N]          codes back as a level document, each proven\n";

}  // namespace

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help counts only as the first word and is answered before the try block, so it never ends as
  // an unknown command.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    out << USAGE;
    return 0;
  }
  try {
    if (args.empty()) {
      throw ToolInputError("no command given");
    }
    const std::string& command = args[0];
    // A copy that the command may take options out of; args itself stays whole, which the command
    // reference and the catch block rely on.
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "solve") return Commands::Solve(std::move(rest), out, err);
    if (command == "check") return Commands::Check(std::move(rest), out, err);
    if (command == "show") return Commands::Show(std::move(rest), out, err);
    if (command == "play") return Commands::Play(std::move(rest), out, err);
    if (command == "generate") return Commands::Generate(std::move(rest), out, err);
    if (command == "daily") return Commands::Daily(std::move(rest), out);
    if (command == "endless") return Commands::Endless(std::move(rest), out);
    if (command == "code") return Commands::Code(std::move(rest), out);
    if (command == "decode") return Commands::Decode(std::move(rest), out, err);
    throw ToolInputError("unknown command \"" + command + "\"");
  } catch (const ToolInputError& error) {
    // Pushes out what a command had already printed, so that it appears before the error when both
    // streams go to one terminal.
    out.flush();
    err << "pairadise-levels: " << error.what() << "\n";
    // The usage follows only when no command was given. A wrong command or option stays a single
    // line.
    if (args.empty()) {
      err << USAGE;
    }
    return 2;
  }
}
