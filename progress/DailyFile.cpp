/*
 * Keeps the results of daily and endless levels in memory and in one JSON file. Awake() loads the
 * file, and each such win changes the record and writes the whole document again. _fileUnreadable
 * guards a file that could be neither read nor moved aside: while it is set, Save() refuses, so
 * that file is not overwritten and the wins last only for this run.
 */
#include "progress/DailyFile.h"

#include <filesystem>
#include <vector>

#include "engine/core/LocalDay.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"

namespace {

// Joins the problems into one line for the log: "a" and "b" become "a; b".
std::string Listed(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) {
    text += (text.empty() ? "" : "; ") + problem;
  }
  return text;
}

}  // namespace

CalendarDay DailyFile::Today() {
  const Engine::LocalDay::Date today = Engine::LocalDay::Today();
  return {today.year, today.month, today.day};
}

void DailyFile::Awake() {
  Persistent = true;
  Singleton<DailyFile>::Awake();
  // The base Awake can leave this object destroyed; it must then stop before it touches the file.
  if (IsDestroyed()) {
    return;
  }
  _filePath = Engine::Files::Join(Engine::Files::DataDirectory(), FILE_NAME);
  Load();
}

void DailyFile::Load() {
  std::vector<std::uint8_t> bytes;
  std::string error;
  _document = {};
  _fileUnreadable = false;
  switch (Engine::Files::Read(_filePath, bytes, MAX_FILE_BYTES, error)) {
    case Engine::Files::ReadOutcome::Missing:
      // No file yet is no fault: the record starts empty and saving stays allowed, so the first
      // win creates it.
      return;
    case Engine::Files::ReadOutcome::Unreadable:
      _fileUnreadable = true;
      Engine::Log::Error("The daily record \"" + _filePath + "\" cannot be read (" + error +
                         "); it is left as it is, and the dailies of this run are not saved.");
      return;
    case Engine::Files::ReadOutcome::NotARegularFile:
    case Engine::Files::ReadOutcome::TooLarge:
      // Nothing was parsed, so the document written in the old file's place is an empty one.
      KeepAside(error);
      return;
    case Engine::Files::ReadOutcome::Read:
      break;
  }
  DailyRead read = DailyJson::Parse(std::string(bytes.begin(), bytes.end()));
  // Taken over before the problems are looked at, because KeepAside() saves _document.
  _document = std::move(read.document);
  if (!read.problems.empty()) {
    KeepAside(Listed(read.problems));
  }
}

// What could not be read may be the player's record in a form this version does not know,
// so it is never deleted: it moves to the first free ".bad" name, and what was read of it
// is written in its place.
void DailyFile::KeepAside(const std::string& reason) {
  const std::string keptAs = Engine::Files::FreeAsideName(_filePath, KEPT_ASIDE_SUFFIX);
  std::string error;
  // The rename has to succeed before Save(), which writes to the same path and would replace the
  // only copy.
  if (!Engine::Files::Rename(_filePath, keptAs, error)) {
    _fileUnreadable = true;
    Engine::Log::Error("The daily record \"" + _filePath + "\" is damaged (" + reason + ") and cannot be kept aside (" +
                       error + "); it is left as it is, and the dailies of this run are not saved.");
    return;
  }
  Engine::Log::Warning("The daily record \"" + _filePath + "\" is damaged (" + reason + "); it is kept as \"" + keptAs +
                       "\" and what could be read of it goes on.");
  Save();
}

bool DailyFile::RecordWin(const LevelSource& source, int stars, int moves) {
  switch (source.kind) {
    case LevelSource::eKind::DAILY:
      _document.record.RecordDaily(source.Day(), stars, moves);
      break;
    case LevelSource::eKind::ENDLESS:
      // An endless win is recorded by its number and stars; the moves are not passed on.
      _document.record.RecordEndless(source.number, stars);
      break;
    case LevelSource::eKind::SHIPPED:
    case LevelSource::eKind::CODE:
      // These levels have no place in this record. True here means that nothing failed, not that
      // something was written.
      return true;
  }
  return Save();
}

bool DailyFile::Save() {
  if (_fileUnreadable) {
    return false;
  }
  const std::string text = DailyJson::Write(_document);
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  std::string error;
  const std::string directory = std::filesystem::path(_filePath).parent_path().string();
  // If the directory cannot be created, the write is not tried, and error holds the reason of the
  // step that failed. The document in memory is unchanged, so the next save includes this win too.
  if (!Engine::Files::CreateDirectories(directory, error) || !Engine::Files::WriteAtomically(_filePath, bytes, error)) {
    Engine::Log::Error("The daily record could not be saved: " + error + ". It is kept until the next win.");
    return false;
  }
  return true;
}
