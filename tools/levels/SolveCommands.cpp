/*
 * Runs the solver over the levels of a file, either to print each shortest solution or to verify
 * what the records claim. Both commands first take their options out of the argument list, then
 * refuse whatever still looks like an option, and only then read the positional arguments. Results
 * go to the output stream, while unreadable records and refusals go to the error stream. The exit
 * code is 2 if a record was unreadable, otherwise 1 if a command has something to object to,
 * otherwise 0.
 */
#include <optional>
#include <sstream>

#include "core/Board.h"
#include "core/SilentBoardListener.h"
#include "tools/levels/BoardDrawing.h"
#include "tools/levels/Commands.h"
#include "tools/levels/LevelNotes.h"
#include "core/solver/MoveOutcome.h"
#include "core/solver/Solver.h"
#include "tools/levels/ToolInput.h"
#include "tools/levels/WorldTemplates.h"

namespace {

// The solver packs a parent index and a two-bit move into 32 bits, which leaves 30 bits for the
// index. With 1 << 30 states the highest index is 2^30 - 1, which still fits.
constexpr int MAX_STATES_LIMIT = 1 << 30;

// Removes --max-states from args, so it has to run before RefuseOptions, which would otherwise
// reject the option. An empty value means the solver's default limit.
Solver MakeSolver(std::vector<std::string>& args) {
  const std::string value = ToolInput::TakeOption(args, "--max-states");
  if (value.empty()) {
    return Solver();
  }
  const int maxStates = ToolInput::ParseInteger(value, "--max-states");
  if (maxStates < 1 || maxStates > MAX_STATES_LIMIT) {
    throw ToolInputError("--max-states must be 1.." + std::to_string(MAX_STATES_LIMIT));
  }
  return Solver(static_cast<std::size_t>(maxStates));
}

// Joins with commas and no spaces, so {0, 1, 1} becomes "0,1,1" and stays one word on the result
// line. An empty list gives an empty string.
std::string Numbers(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    text += (i > 0 ? "," : "") + std::to_string(numbers[i]);
  }
  return text;
}

// A solved level reads like "4 moves=3 solution=0,1,1 states=57". The state count is added for
// every outcome, so it also shows how far an unsuccessful search got.
std::string SolveLine(int index, const SolveResult& result) {
  std::ostringstream line;
  line << index;
  switch (result.outcome) {
    case SolveResult::Outcome::SOLVED:
      line << " moves=" << result.solution.size() << " solution=" << Numbers(result.solution);
      break;
    case SolveResult::Outcome::UNSOLVABLE: line << " unsolvable"; break;
    case SolveResult::Outcome::GAVE_UP:
    case SolveResult::Outcome::TOO_LONG: line << " gave-up"; break;
    case SolveResult::Outcome::INVALID: line << " invalid"; break;
  }
  line << " states=" << result.states;
  return line.str();
}

bool HasDecorations(const LevelDocument& document) {
  for (int index = 0; index < document.Count(); ++index) {
    const LevelRecord* level = document.Level(index);
    // An unreadable record has no decorations to look at, so it is passed over here; the check
    // reports it later.
    if (level != nullptr && (!level->bottomitems.empty() || !level->freeitems.empty())) {
      return true;
    }
  }
  return false;
}

void RefuseOptions(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. A single dash passes, so "-1" is left for the index parser to judge.
    if (arg.rfind("--", 0) == 0) {
      throw ToolInputError("unknown option " + arg);
    }
  }
}

}  // namespace

namespace Commands {

// Returns an empty string when the moves win exactly on the last one, otherwise the first fault
// met. An empty move list never enters the loop and so ends as "solution does not win".
std::string ReplayFault(const LevelRecord& level, const std::vector<int>& moves) {
  Board board(SilentBoardListener::Shared());
  if (!board.LoadLevel(level, 0)) {
    return "the board does not fit the floor map";
  }
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    // The range is tested before the cast, so PlayMove gets only real directions.
    if (moves[i] < 0 || moves[i] >= MOVE_DIRECTIONS) {
      return "solution move " + number + " is " + std::to_string(moves[i]) + ", not a direction 0..3";
    }
    const MoveOutcome outcome = PlayMove(board, static_cast<eMove>(moves[i]));
    if (outcome == MoveOutcome::NOTHING_MOVED) {
      return "solution move " + number + " moves nothing";
    }
    if (IsLoss(outcome)) {
      return "solution move " + number + " loses (" + std::string(Describe(outcome)) + ")";
    }
    // Winning early is a fault, since the leftover moves show the stored solution is longer than
    // needed: a win on move 3 of 5 is reported as "wins after 3 of its 5 moves".
    if (outcome == MoveOutcome::WON && i + 1 < moves.size()) {
      return "solution wins after " + number + " of its " + std::to_string(moves.size()) + " moves";
    }
    if (outcome == MoveOutcome::WON) {
      return {};
    }
  }
  return "solution does not win";
}

int Solve(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  Solver solver = MakeSolver(args);
  RefuseOptions(args);
  if (args.empty()) {
    throw ToolInputError("solve needs a level file");
  }
  const LevelDocument document = ToolInput::ReadDocument(args[0]);
  std::vector<int> indices;
  // Every index is parsed before any level is solved, so a bad one stops the command before it
  // prints a result.
  for (std::size_t i = 1; i < args.size(); ++i) {
    indices.push_back(ToolInput::ParseLevelIndex(document, args[i]));
  }
  bool anyInvalid = false;
  bool anyRefused = false;
  if (args.size() == 1) {
    for (int i = 0; i < document.Count(); ++i) {
      indices.push_back(i);
    }
  }
  for (const int index : indices) {
    const LevelRecord* level = document.Level(index);
    // Flushing first keeps result lines and error lines in level order when both streams end up in
    // the same place.
    out.flush();
    if (level == nullptr) {
      err << "pairadise-levels: " << document.LevelError(index) << "\n";
      anyInvalid = true;
      continue;
    }
    if (ReportRefusal(index, *level, err)) {
      anyRefused = true;
      continue;
    }
    out << SolveLine(index, solver.Solve(*level)) << "\n";
  }
  // Unreadable records outrank refusals. A level found unsolvable, or given up on, does not affect
  // the code.
  return anyInvalid ? 2 : anyRefused ? 1 : 0;
}

int Check(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  Solver solver = MakeSolver(args);
  const std::string expect = ToolInput::TakeOption(args, "--expect");
  const std::string content = ToolInput::TakeOption(args, "--content");
  RefuseOptions(args);
  if (args.size() != 1) {
    throw ToolInputError("check needs exactly one level file");
  }
  const LevelDocument document = ToolInput::ReadDocument(args[0]);
  const std::optional<WorldTemplates> templates = WorldTemplates::Find(content, args[0]);
  // Templates are required when a content folder was named or some level has decorations. A file
  // with neither is checked without them.
  if (!templates && (!content.empty() || HasDecorations(document))) {
    throw ToolInputError("no templates to check the decorations against: " +
                         (content.empty() ? "the level file is not in a content folder with prefabs/"
                                          : "\"" + content + "\" has no prefabs/") +
                         "; give --content DIR");
  }
  int ok = 0;
  int failing = 0;
  std::vector<std::string> invalid;
  std::vector<std::string> refused;
  for (int index = 0; index < document.Count(); ++index) {
    std::vector<std::string> faults;
    const LevelRecord* level = document.Level(index);
    if (level == nullptr) {
      faults.push_back(document.LevelError(index));
      // The error is kept twice: as a fault for the level's FAIL line, and here for the error
      // stream and exit code 2.
      invalid.push_back(document.LevelError(index));
    } else {
      const SolveResult result = solver.Solve(*level);
      const int minimum = static_cast<int>(result.solution.size());
      // These outcomes come before the comparison of minimums because they carry no solution, and
      // its length of 0 would pass for a minimum.
      if (result.outcome == SolveResult::Outcome::UNSOLVABLE) {
        faults.push_back("unsolvable");
      } else if (result.outcome == SolveResult::Outcome::GAVE_UP) {
        faults.push_back("gave up after " + std::to_string(result.states) + " states");
      } else if (level->moves != minimum) {
        faults.push_back("\"moves\" is " + std::to_string(level->moves) + " but the minimum is " +
                         std::to_string(minimum) + " (" + BoardDrawing::MoveLetters(result.solution) + ")");
      }
      // Compares the record with itself, whatever the solver found, so one level can collect
      // several faults.
      if (static_cast<int>(level->solution.size()) != level->moves) {
        faults.push_back("\"solution\" has " + std::to_string(level->solution.size()) + " moves, \"moves\" is " +
                         std::to_string(level->moves));
      }
      // A stored solution can have the right length and still not win, so it is played through as
      // well.
      const std::string replay = ReplayFault(*level, level->solution);
      if (!replay.empty()) {
        faults.push_back(replay);
      }
      for (const std::string& mismatch : PieceMismatches(*level)) {
        faults.push_back(mismatch);
      }
      // A refusal is not added to the faults, so a refused level can still count as ok; its text
      // is printed after the totals.
      const std::string refusal = LevelRefusal(index, *level);
      if (!refusal.empty()) {
        refused.push_back(refusal);
      }
      if (templates) {
        for (const std::string& decoration : templates->Faults(*level, index)) {
          faults.push_back(decoration);
        }
      }
    }
    if (faults.empty()) {
      ++ok;
      // Dereferencing level is valid here because a null record has already added a fault and
      // takes the other branch.
      out << index << " ok moves=" << level->moves << "\n";
    } else {
      ++failing;
      out << index << " FAIL";
      for (std::size_t i = 0; i < faults.size(); ++i) {
        out << (i == 0 ? " " : "; ") << faults[i];
      }
      out << "\n";
    }
  }
  // A wrong level count belongs to no single level, so it stays out of both totals but still makes
  // the exit code 1.
  bool countFault = false;
  if (!expect.empty()) {
    const int expected = ToolInput::ParseInteger(expect, "--expect");
    if (expected != document.Count()) {
      out << "the file has " << document.Count() << " levels, expected " << expected << "\n";
      countFault = true;
    }
  }
  out << "levels: " << ok << " ok, " << failing << " failing\n";
  // An unreadable record is bad input, like a file that is not JSON.
  out.flush();
  for (const std::string& error : invalid) {
    err << "pairadise-levels: " << error << "\n";
  }
  for (const std::string& refusal : refused) {
    err << "pairadise-levels: " << refusal << "\n";
  }
  if (!invalid.empty()) {
    return 2;
  }
  return failing > 0 || countFault ? 1 : 0;
}

}  // namespace Commands
