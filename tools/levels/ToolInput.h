// Reading the level tool's command line and files; any fault becomes a ToolInputError,
// which the tool turns into one line on stderr and exit code 2.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/LevelDocument.h"
#include "core/Move.h"

class ToolInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace ToolInput {

LevelDocument ReadDocument(const std::string& path);
int ParseInteger(const std::string& text, const std::string& what);
// An index of the document whose record is valid.
int ParseLevelIndex(const LevelDocument& document, const std::string& text);
// Moves as digits 0..3 or letters R U L D (either case), in one word or several.
std::vector<eMove> ParseMoves(const std::vector<std::string>& words);
// Takes "--name VALUE" (or "--name=VALUE") out of args; empty when absent.
std::string TakeOption(std::vector<std::string>& args, const std::string& name);

}  // namespace ToolInput
