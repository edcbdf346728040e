/*
 * Turns the level tool's files and argument words into checked values, throwing with the offending
 * path, option or text in the message. ReadDocument comes before ParseLevelIndex, which checks an
 * index against the loaded document. TakeOption shortens the argument list it is given, so a
 * caller sees only the words not yet taken.
 */
#include "tools/levels/ToolInput.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace ToolInput {

LevelDocument ReadDocument(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw ToolInputError("cannot read " + path);
  }
  std::ostringstream text;
  // An empty file inserts nothing, which sets failbit on text and not on file, so Parse then
  // receives an empty string.
  text << file.rdbuf();
  if (file.bad()) {
    throw ToolInputError("cannot read " + path);
  }
  LevelDocument document = LevelDocument::Parse(text.str());
  if (!document.Ok()) {
    throw ToolInputError(path + ": " + document.Error());
  }
  if (document.Count() == 0) {
    throw ToolInputError(path + ": the level document holds no levels");
  }
  return document;
}

int ParseInteger(const std::string& text, const std::string& what) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: "12x" stops at the x, so ptr falls short of end. A leading
  // space or plus sign and a number too large for int are refused through error.
  if (text.empty() || error != std::errc() || ptr != end) {
    throw ToolInputError(what + " \"" + text + "\" is not a whole number");
  }
  return value;
}

int ParseLevelIndex(const LevelDocument& document, const std::string& text) {
  const int index = ParseInteger(text, "level index");
  if (index < 0 || index >= document.Count()) {
    throw ToolInputError("level index " + text + " is out of range: the file has " +
                         std::to_string(document.Count()) + " levels (0.." +
                         std::to_string(document.Count() - 1) + ")");
  }
  // An index in range can still belong to a record that failed to load; its own error is passed
  // on.
  if (document.Level(index) == nullptr) {
    throw ToolInputError(document.LevelError(index));
  }
  return index;
}

std::vector<eMove> ParseMoves(const std::vector<std::string>& words) {
  std::vector<eMove> moves;
  for (const std::string& word : words) {
    for (const char letter : word) {
      // The cast matters because toupper is undefined for a negative char. "R,u 2" gives RIGHT,
      // UP, LEFT.
      switch (std::toupper(static_cast<unsigned char>(letter))) {
        case '0': case 'R': moves.push_back(eMove::RIGHT); break;
        case '1': case 'U': moves.push_back(eMove::UP); break;
        case '2': case 'L': moves.push_back(eMove::LEFT); break;
        case '3': case 'D': moves.push_back(eMove::DOWN); break;
        case ',': case ' ': break;
        default:
          throw ToolInputError(std::string("\"") + letter + "\" is not a move: use 0 1 2 3 or R U L D");
      }
    }
  }
  return moves;
}

std::string TakeOption(std::vector<std::string>& args, const std::string& name) {
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it == name) {
      if (std::next(it) == args.end()) {
        throw ToolInputError(name + " needs a value");
      }
      // Copied before the erase, which invalidates the iterator.
      std::string value = *std::next(it);
      args.erase(it, std::next(it, 2));
      return value;
    }
    // A prefix test; the "=" keeps "--max" from matching "--maximum=5".
    if (it->rfind(name + "=", 0) == 0) {
      std::string value = it->substr(name.size() + 1);
      args.erase(it);
      if (value.empty()) {
        throw ToolInputError(name + " needs a value");
      }
      return value;
    }
  }
  return {};
}

}  // namespace ToolInput
