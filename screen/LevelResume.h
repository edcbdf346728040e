// A level left in the middle, to take up again at the next start: the position on the board
// when it last rested, the positions before each move for undo (the newest MAX_HISTORY), and
// the seconds played. It lives in a small file beside the save (FILE_NAME), written whole or
// not at all; the save's own format stays as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field/FieldSnapshot.h"

struct LevelResume {
  static constexpr const char* FILE_NAME = "resume.json";
  static constexpr const char* KEPT_ASIDE_SUFFIX = ".bad";
  static constexpr int FORMAT = 1;
  static constexpr std::size_t MAX_HISTORY = 400;
  static constexpr int MAX_MOVES = 1'000'000;
  static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

  int levelIndex = 0;
  FieldSnapshot position;
  std::vector<FieldSnapshot> history;  // oldest first
  float seconds = 0.0f;

  std::string ToJson() const;
  // The record of a file's text; none, with the reason, when it is not one this game wrote.
  static std::optional<LevelResume> FromJson(std::string_view text, std::string& error);
};

namespace ResumeFile {

std::string Path();
// Writes it atomically; false, with the reason logged, when it could not be written.
bool Write(const LevelResume& resume);
// The level to take up again, if a file holds one. A file that is not one is kept aside
// (resume.json.bad, numbered when that is taken) with a warning; one that cannot be read is
// left as it is.
std::optional<LevelResume> Read();
// Nothing to take up any more (a missing file is no failure).
void Clear();

// The main menu's Continue hands the level to the game screen it opens.
void Choose(LevelResume resume);
// The level chosen, if it is this one, taken out.
std::optional<LevelResume> TakeChosen(int levelIndex);

}  // namespace ResumeFile
