#include "progress/SaveGame.h"

#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "progress/SaveGameStream.h"

namespace {

std::unique_ptr<SaveGameData> FreshRecord() {
  auto record = std::make_unique<SaveGameData>();
  for (auto& entry : record->levelSave) {
    entry.emplace();
  }
  record->levelSave[0]->stars = 0;
  for (auto& entry : record->achievementStats) {
    entry.emplace();
  }
  return record;
}

}  // namespace

void SaveGame::Awake() {
  Persistent = true;
  Singleton<SaveGame>::Awake();
  if (IsDestroyed()) {
    return;
  }
  const Engine::Files::DataFolder folder = Engine::Files::FindDataDirectory();
  if (folder.path.empty()) {
    // Never the current folder instead: the next start from elsewhere would not find it.
    _noFolder = true;
    _problem = "there is no folder for the save: " + folder.problem;
    Engine::Log::Error("There is no folder for the save (" + folder.problem +
                       "); the game is played without saving its progress.");
    SetTrouble(eSaveTrouble::NO_FOLDER);
    return;
  }
  _filePath = Engine::Files::Join(folder.path, FILE_NAME);
}

Engine::Event<eSaveTrouble, eSaveTrouble>& SaveGame::TroubleChanged() {
  static Engine::Event<eSaveTrouble, eSaveTrouble> event;
  return event;
}

void SaveGame::SetTrouble(eSaveTrouble trouble) {
  if (trouble != _trouble) {
    const eSaveTrouble before = std::exchange(_trouble, trouble);
    TroubleChanged().Invoke(before, trouble);
  }
}

void SaveGame::Load() {
  if (_noFolder) {
    if (!_saveGameData) {
      _saveGameData = FreshRecord();
    }
    return;
  }
  // After a failed save the file is older than the record in memory; reading it would undo
  // the player's latest progress, so the record stays and the save is tried again.
  if (_saveGameData && _unsaved) {
    Save();
    return;
  }
  std::vector<std::uint8_t> bytes;
  std::string error;
  _fileBytes.reset();
  switch (Engine::Files::Read(_filePath, bytes, MAX_FILE_BYTES, error)) {
    case Engine::Files::ReadOutcome::Missing:
      _fileUnreadable = false;
      if (_saveGameData) {
        _problem = "there is no save file \"" + _filePath + "\"";
        return;
      }
      StartAfresh();
      return;
    case Engine::Files::ReadOutcome::Unreadable:
      KeepUnreadable(error);
      return;
    case Engine::Files::ReadOutcome::NotARegularFile:
    case Engine::Files::ReadOutcome::TooLarge:
      KeepAside(error);
      return;
    case Engine::Files::ReadOutcome::Read:
      break;
  }
  SaveGameStream::Loaded loaded = SaveGameStream::Deserialise(bytes);
  if (!loaded.data) {
    KeepAside(loaded.error);
    return;
  }
  _saveGameData = std::move(loaded.data);
  _fileUnreadable = false;
  _problem.clear();
  NoteFileHolds(std::move(bytes));
  if (loaded.filledLevels + loaded.filledAchievements > 0) {
    Engine::Log::Warning("The save file \"" + _filePath + "\" has " + std::to_string(loaded.filledLevels) +
                         " empty level entries and " + std::to_string(loaded.filledAchievements) +
                         " empty achievement entries; they start afresh.");
  }
}

void SaveGame::StartAfresh() {
  _saveGameData = FreshRecord();
  Save();
}

// Permission denied or a failing disk says nothing about the file's content, which may be
// all of the player's progress: it is neither moved nor overwritten. The run goes on with
// the record in memory (a fresh one at start-up), which is not saved over the file.
void SaveGame::KeepUnreadable(const std::string& reason) {
  _fileBytes.reset();
  if (!_fileUnreadable) {
    Engine::Log::Error("The save file \"" + _filePath + "\" cannot be read (" + reason +
                       "); it is left as it is, and the progress of this run is not saved.");
  }
  _fileUnreadable = true;
  _problem = "the save file \"" + _filePath + "\" cannot be read (" + reason + ")";
  if (!_saveGameData) {
    _saveGameData = FreshRecord();
  }
}

// A file that is not a save record may still be the player's progress in a form this
// version cannot read, so it is never deleted: it moves to the first free ".bad" name.
void SaveGame::KeepAside(const std::string& reason) {
  _fileBytes.reset();
  const std::string keptAs = Engine::Files::FreeAsideName(_filePath, KEPT_ASIDE_SUFFIX);
  std::string error;
  if (!Engine::Files::Rename(_filePath, keptAs, error)) {
    // Writing now would destroy the only copy of what could not be read.
    KeepUnreadable(reason + ", and it cannot be kept aside: " + error);
    return;
  }
  _fileUnreadable = false;
  // During a run the record in memory is the player's progress and goes back to disk;
  // only a start without one begins afresh.
  const std::string outcome = _saveGameData ? "the progress in memory is saved anew" : "the game starts afresh";
  Engine::Log::Warning("The save file \"" + _filePath + "\" cannot be read (" + reason + "); it is kept as \"" +
                       keptAs + "\" and " + outcome + ".");
  if (_saveGameData) {
    Save();
  } else {
    StartAfresh();
  }
}

bool SaveGame::Save() {
  if (!_saveGameData || _fileUnreadable || _noFolder) {
    return false;
  }
  std::vector<std::uint8_t> bytes = SaveGameStream::Serialise(*_saveGameData);
  if (!_unsaved && FileHolds(bytes)) {
    _problem.clear();
    SetTrouble(eSaveTrouble::NONE);
    return true;
  }
  _fileBytes.reset();
  std::string error;
  const std::string directory = std::filesystem::path(_filePath).parent_path().string();
  _unsaved = !Engine::Files::CreateDirectories(directory, error) ||
             !Engine::Files::WriteAtomically(_filePath, bytes, error);
  if (_unsaved) {
    const int reason = errno;
    _problem = "the save file \"" + _filePath + "\" could not be written: " + error;
    Engine::Log::Error("The game could not be saved: " + error + ". Progress is kept until the next save.");
    SetTrouble(TroubleOfWriteError(reason));
    return false;
  }
  _problem.clear();
  NoteFileHolds(std::move(bytes));
  SetTrouble(eSaveTrouble::NONE);
  return true;
}

// The file's size and time of change are looked at too: a file deleted, cut short or
// replaced by something else since is written again, at the cost of one look at it.
bool SaveGame::FileHolds(const std::vector<std::uint8_t>& bytes) const {
  if (!_fileBytes || *_fileBytes != bytes) {
    return false;
  }
  std::error_code error;
  return std::filesystem::is_regular_file(_filePath, error) &&
         std::filesystem::file_size(_filePath, error) == bytes.size() &&
         std::filesystem::last_write_time(_filePath, error) == _fileChanged && !error;
}

void SaveGame::NoteFileHolds(std::vector<std::uint8_t> bytes) {
  std::error_code error;
  _fileChanged = std::filesystem::last_write_time(_filePath, error);
  if (error) {
    _fileBytes.reset();
    return;
  }
  _fileBytes = std::move(bytes);
}

void SaveGame::Delete() {
  _fileBytes.reset();
  if (_noFolder) {
    return;
  }
  std::string error;
  if (!Engine::Files::Delete(_filePath, error)) {
    Engine::Log::Error("The save file could not be deleted: " + error);
  }
}

bool SaveGame::Clear() {
  _saveGameData = FreshRecord();
  _fileUnreadable = false;
  return Save();
}
