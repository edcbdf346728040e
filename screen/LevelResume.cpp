/*
 * Turns a level left in the middle into JSON and back, and keeps it in one file in the data
 * directory. Reading is strict: FromJson checks the record piece by piece and gives up at the
 * first part that does not fit, with the reason in the error text; Read then moves such a file
 * aside so it is not met again. Next to the file there is a slot in memory for the record chosen
 * to be played on, filled by Choose and emptied by TakeChosen. Clear forgets both the slot and the
 * file.
 */
#include "screen/LevelResume.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/PieceAgreement.h"
#include "core/Tile.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "progress/Globals.h"

namespace {

using nlohmann::json;

// Used for the current position and for each one in the history, so both have the same shape and
// ReadPosition can read either. The key names must stay equal to those it looks up.
json PositionJson(const FieldSnapshot& position) {
  return {{"moves", position.moves},
          {"tops", std::vector<int>(position.tops.begin(), position.tops.end())},
          {"pieces", std::vector<int>(position.itemTypes.begin(), position.itemTypes.end())}};
}

// Accepts codes from low to high, both included. The target is filled as the loop goes, so after a
// failure it may hold part of the list and must be dropped by the caller.
bool ReadCodes(const json& object, const char* name, int low, int high, std::array<std::int8_t, FieldSnapshot::TILES>& to,
               std::string& error) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_array() || found->size() != to.size()) {
    error = std::string("\"") + name + "\" is not a list of " + std::to_string(to.size()) + " codes";
    return false;
  }
  for (std::size_t i = 0; i < to.size(); ++i) {
    const json& code = (*found)[i];
    if (!code.is_number_integer() || code.get<int>() < low || code.get<int>() > high) {
      error = std::string("\"") + name + "\" entry " + std::to_string(i) + " is not a code " + std::to_string(low) +
              ".." + std::to_string(high);
      return false;
    }
    // The range check has to come before this narrowing to 8 bits: 300 would otherwise be stored
    // as 44.
    to[i] = static_cast<std::int8_t>(code.get<int>());
  }
  return true;
}

bool ReadPosition(const json& object, FieldSnapshot& position, std::string& error) {
  if (!object.is_object()) {
    error = "a position is not an object";
    return false;
  }
  const auto moves = object.find("moves");
  // Compared as long long before being read as int. A count of 4294967297 would shrink to 1 in 32
  // bits and pass the check.
  if (moves == object.end() || !moves->is_number_integer() || moves->get<long long>() < 0 ||
      moves->get<long long>() > LevelResume::MAX_MOVES) {
    error = "\"moves\" is not a count 0.." + std::to_string(LevelResume::MAX_MOVES);
    return false;
  }
  position.moves = moves->get<int>();
  if (!ReadCodes(object, "tops", Tile::NOTHING, Tile::ANTEATER_DOWN, position.tops, error) ||
      !ReadCodes(object, "pieces", PieceAgreement::NO_PIECE, PieceAgreement::STONE_TYPE, position.itemTypes, error)) {
    return false;
  }
  // Two lists that are valid on their own can still contradict each other, so each tile's top code
  // is checked against the piece standing on it.
  for (std::size_t i = 0; i < position.tops.size(); ++i) {
    if (!PieceAgreement::Agrees(position.tops[i], position.itemTypes[i])) {
      error = "tile " + std::to_string(i) + " has top code " + std::to_string(position.tops[i]) + " but piece " +
              std::to_string(position.itemTypes[i]);
      return false;
    }
  }
  return true;
}

// The player's data is never deleted for being unreadable: it moves to the first free name.
void KeepAside(const std::string& path, const std::string& reason) {
  std::string keptAs = path + LevelResume::KEPT_ASIDE_SUFFIX;
  // The plain suffix is tried first, then ".2", ".3" and so on before it, until a name is free.
  // Copies kept earlier are not overwritten.
  for (int copy = 2; Engine::Files::Exists(keptAs); ++copy) {
    keptAs = path + "." + std::to_string(copy) + LevelResume::KEPT_ASIDE_SUFFIX;
  }
  std::string error;
  if (!Engine::Files::Rename(path, keptAs, error)) {
    Engine::Log::Warning("The level left in the middle, \"" + path + "\", cannot be read (" + reason +
                         ") nor kept aside (" + error + "); it is not offered.");
    return;
  }
  Engine::Log::Warning("The level left in the middle, \"" + path + "\", cannot be read (" + reason +
                       "); it is kept as \"" + keptAs + "\" and not offered.");
}

// The one slot shared by Choose, TakeChosen and Clear. It is created on first use and lives as
// long as the program, so a choice made on one screen is still there when the next is built.
std::optional<LevelResume>& Chosen() {
  static std::optional<LevelResume> chosen;
  return chosen;
}

}  // namespace

std::string LevelResume::ToJson() const {
  json record = PositionJson(position);
  json positions = json::array();
  // FromJson refuses a longer history, so it is cut here: with three positions too many, the first
  // three are left out and the rest keep their order. Comparing before subtracting matters, as the
  // sizes are unsigned and a short history would wrap to a huge number.
  const std::size_t skipped = history.size() > MAX_HISTORY ? history.size() - MAX_HISTORY : 0;
  for (std::size_t i = skipped; i < history.size(); ++i) {
    positions.push_back(PositionJson(history[i]));
  }
  record["format"] = FORMAT;
  record["level"] = levelIndex;
  // JSON has no notation for NaN or infinity, so these, like a negative time, are written as 0.
  record["seconds"] = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  record["history"] = std::move(positions);
  return record.dump();
}

// Returns a complete record or nothing; on failure the error names the first part that was
// refused.
std::optional<LevelResume> LevelResume::FromJson(std::string_view text, std::string& error) {
  // The last argument turns exceptions off; broken text gives a discarded value, tested next.
  const json record = json::parse(text, nullptr, false);
  if (record.is_discarded() || !record.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  const auto format = record.find("format");
  if (format == record.end() || *format != FORMAT) {
    error = "not format " + std::to_string(FORMAT);
    return std::nullopt;
  }
  LevelResume resume;
  const auto level = record.find("level");
  if (level == record.end() || !level->is_number_integer() || level->get<long long>() < 0 ||
      level->get<long long>() >= Globals::LEVELS_COUNT) {
    error = "\"level\" is not a level 0.." + std::to_string(Globals::LEVELS_COUNT - 1);
    return std::nullopt;
  }
  resume.levelIndex = level->get<int>();
  if (!ReadPosition(record, resume.position, error)) {
    return std::nullopt;
  }
  const auto seconds = record.find("seconds");
  // Unlike the other fields, a missing or unusable time does not reject the record; the field just
  // keeps its default.
  if (seconds != record.end() && seconds->is_number() && std::isfinite(seconds->get<double>()) &&
      seconds->get<double>() >= 0.0) {
    resume.seconds = static_cast<float>(seconds->get<double>());
  }
  const auto history = record.find("history");
  // An empty list is accepted, a missing one is not.
  if (history == record.end() || !history->is_array() || history->size() > MAX_HISTORY) {
    error = "\"history\" is not a list of at most " + std::to_string(MAX_HISTORY) + " positions";
    return std::nullopt;
  }
  for (const json& entry : *history) {
    FieldSnapshot before;
    if (!ReadPosition(entry, before, error)) {
      error = "in \"history\": " + error;
      return std::nullopt;
    }
    resume.history.push_back(before);
  }
  return resume;
}

namespace ResumeFile {

std::string Path() { return Engine::Files::Join(Engine::Files::DataDirectory(), LevelResume::FILE_NAME); }

bool Write(const LevelResume& resume) {
  const std::string text = resume.ToJson();
  const std::string path = Path();
  std::string error;
  const std::string directory = std::filesystem::path(path).parent_path().string();
  // The directory comes first, and if it cannot be made no write is tried; either way the error
  // holds the text of the step that failed.
  if (!Engine::Files::CreateDirectories(directory, error) ||
      !Engine::Files::WriteAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error)) {
    Engine::Log::Error("The level left in the middle could not be kept: " + error);
    return false;
  }
  return true;
}

std::optional<LevelResume> Read() {
  const std::string path = Path();
  std::vector<std::uint8_t> bytes;
  std::string error;
  // A missing file is the normal case and passes without a log entry. One that cannot be read
  // stays where it is, while something that is no regular file, or is too large, is moved aside
  // like a record with bad content.
  switch (Engine::Files::Read(path, bytes, LevelResume::MAX_FILE_BYTES, error)) {
    case Engine::Files::ReadOutcome::Missing:
      return std::nullopt;
    case Engine::Files::ReadOutcome::Unreadable:
      Engine::Log::Warning("The level left in the middle, \"" + path + "\", cannot be read (" + error +
                           "); it is left as it is.");
      return std::nullopt;
    case Engine::Files::ReadOutcome::NotARegularFile:
    case Engine::Files::ReadOutcome::TooLarge:
      KeepAside(path, error);
      return std::nullopt;
    case Engine::Files::ReadOutcome::Read:
      break;
  }
  std::optional<LevelResume> resume =
      LevelResume::FromJson({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
  if (!resume) {
    KeepAside(path, error);
  }
  return resume;
}

// The slot is emptied first, so a file that cannot be deleted does not leave a choice behind in
// memory.
void Clear() {
  Chosen().reset();
  const std::string path = Path();
  std::string error;
  if (Engine::Files::Exists(path) && !Engine::Files::Delete(path, error)) {
    Engine::Log::Error("The level left in the middle could not be forgotten: " + error);
  }
}

void Choose(LevelResume resume) { Chosen() = std::move(resume); }

// The slot is emptied even when the level does not match. After choosing a record of level 5,
// TakeChosen(7) returns nothing, and so does TakeChosen(5) after it.
std::optional<LevelResume> TakeChosen(int levelIndex) {
  std::optional<LevelResume> chosen = std::exchange(Chosen(), std::nullopt);
  if (chosen && chosen->levelIndex != levelIndex) {
    return std::nullopt;
  }
  return chosen;
}

}  // namespace ResumeFile
