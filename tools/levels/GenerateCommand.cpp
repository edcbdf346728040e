/*
 * Turns the generate options into constraints, runs the search and prints each level it finds with
 * a drawing and its JSON record. ParseConstraints removes the options it knows from the words, so
 * whatever remains is an error, and the finished set is then tested for contradictions. The
 * generator hands over candidates one at a time through a callback, which prints them straight
 * away. Finding too few is reported on err but does not change the exit code.
 */
#include <algorithm>

#include "core/Board.h"
#include "core/LevelDocument.h"
#include "core/SilentBoardListener.h"
#include "tools/levels/BoardDrawing.h"
#include "tools/levels/Commands.h"
#include "core/generator/Generator.h"
#include "tools/levels/ToolInput.h"

namespace {

// "1-2" becomes 1 to 2 and a plain "4" becomes 4 to 4. The first dash always splits, so "-3" is
// read as an empty lower bound and 3, not as a negative number.
CountRange ParseRange(const std::string& text, const std::string& option) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) {
    const int value = ToolInput::ParseInteger(text, option);
    return {value, value};
  }
  return {ToolInput::ParseInteger(text.substr(0, dash), option),
          ToolInput::ParseInteger(text.substr(dash + 1), option)};
}

std::vector<int> ParseList(const std::string& text, const std::string& option) {
  std::vector<int> values;
  std::size_t start = 0;
  // The <= lets a trailing comma reach ParseInteger as an empty part instead of being dropped. For
  // "2,2" the comma at 1 moves start to 2, and the second part ends the loop.
  while (start <= text.size()) {
    const auto comma = text.find(',', start);
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    values.push_back(ToolInput::ParseInteger(part, option));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return values;
}

GeneratorConstraints ParseConstraints(std::vector<std::string>& args) {
  GeneratorConstraints c;
  // An absent option leaves its target alone, so the defaults of GeneratorConstraints stay in
  // force.
  const auto range = [&](const char* name, CountRange& target) {
    const std::string value = ToolInput::TakeOption(args, name);
    if (!value.empty()) target = ParseRange(value, name);
  };
  const auto integer = [&](const char* name, int& target) {
    const std::string value = ToolInput::TakeOption(args, name);
    if (!value.empty()) target = ToolInput::ParseInteger(value, name);
  };
  range("--width", c.width);
  range("--height", c.height);
  range("--stones", c.stones);
  range("--walls", c.walls);
  range("--arrows", c.arrows);
  range("--mud", c.mud);
  range("--hedgehogs", c.hedgehogs);
  range("--anteaters", c.anteaters);
  integer("--min-moves", c.minMoves);
  integer("--max-moves", c.maxMoves);
  integer("--world", c.world);
  integer("--count", c.count);
  integer("--tries", c.tries);
  integer("--max-states", c.maxStates);
  // This flag has no value, so it is found and erased by hand; TakeOption is for options followed
  // by one.
  const auto essential = std::find(args.begin(), args.end(), "--essential");
  if (essential != args.end()) {
    c.essential = true;
    args.erase(essential);
  }
  const std::string fruits = ToolInput::TakeOption(args, "--fruits");
  if (!fruits.empty()) c.fruits = ParseList(fruits, "--fruits");
  const std::string seed = ToolInput::TakeOption(args, "--seed");
  if (!seed.empty()) {
    const int value = ToolInput::ParseInteger(seed, "--seed");
    // Must come before the cast, which would turn -1 into 18446744073709551615.
    if (value < 0) throw ToolInputError("--seed must be 0 or more");
    c.seed = static_cast<std::uint64_t>(value);
  }
  // Has to follow the last option taken, or a valid option would be reported as unknown.
  if (!args.empty()) {
    throw ToolInputError("generate does not know \"" + args[0] + "\"");
  }
  const std::string impossible = Generator::Impossible(c);
  if (!impossible.empty()) {
    throw ToolInputError(impossible);
  }
  return c;
}

}  // namespace

namespace Commands {

int Generate(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  const GeneratorConstraints constraints = ParseConstraints(args);
  Generator generator(constraints);
  out << BoardDrawing::Legend();
  // The search can take long, so the legend is pushed out first, and each candidate is flushed as
  // soon as it is written.
  out.flush();
  int number = 0;
  const int found = generator.Run([&](const GeneratedLevel& candidate) {
    // A fresh board for each candidate, needed only for the drawing. The record goes on a line of
    // its own so that it can be copied into a level document.
    Board board(SilentBoardListener::Shared());
    board.LoadLevel(candidate.record, constraints.world);
    out << "\ncandidate " << ++number << " (seed " << constraints.seed << ", try " << candidate.tryNumber
        << "): " << candidate.record.dimx << " x " << candidate.record.dimy << ", minimum "
        << candidate.record.moves << " moves, solution " << BoardDrawing::MoveLetters(candidate.record.solution)
        << ", states " << candidate.states << "\n"
        << BoardDrawing::Draw(board) << LevelRecordToJson(candidate.record) << "\n";
    out.flush();
  });
  if (found < constraints.count) {
    err << "pairadise-levels: found " << found << " of " << constraints.count << " candidates in "
        << generator.TriesUsed() << " tries; widen the constraints or raise --tries\n";
  }
  return 0;
}

}  // namespace Commands
