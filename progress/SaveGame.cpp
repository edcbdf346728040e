#include "progress/SaveGame.h"

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "progress/SaveGameStream.h"

void SaveGame::Awake() {
  Persistent = true;
  Singleton<SaveGame>::Awake();
  if (IsDestroyed()) {
    return;
  }
  _filePath = Engine::Files::Join(Engine::Files::DataDirectory(), FILE_NAME);
}

void SaveGame::Load() {
  // After a failed save the file is older than the record in memory; reading it would undo
  // the player's latest progress, so the record stays and the save is tried again.
  if (_saveGameData && _unsaved) {
    Save();
    return;
  }
  if (Engine::Files::Exists(_filePath)) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!Engine::Files::Read(_filePath, bytes, MAX_FILE_BYTES, error)) {
      KeepAside(error);
      return;
    }
    SaveGameStream::Loaded loaded = SaveGameStream::Deserialise(bytes);
    if (!loaded.data) {
      KeepAside(loaded.error);
      return;
    }
    _saveGameData = std::move(loaded.data);
    if (loaded.filledLevels + loaded.filledAchievements > 0) {
      Engine::Log::Warning("The save file \"" + _filePath + "\" has " + std::to_string(loaded.filledLevels) +
                           " empty level entries and " + std::to_string(loaded.filledAchievements) +
                           " empty achievement entries; they start afresh.");
    }
    return;
  }
  if (_saveGameData) {
    return;
  }
  StartAfresh();
}

void SaveGame::StartAfresh() {
  _saveGameData = std::make_unique<::SaveGameData>();
  for (auto& entry : _saveGameData->levelSave) {
    entry.emplace();
  }
  _saveGameData->levelSave[0]->stars = 0;
  for (auto& entry : _saveGameData->achievementStats) {
    entry.emplace();
  }
  Save();
}

// A file that is not a save record may still be the player's progress in a form this
// version cannot read, so it is never deleted: it moves to the first free ".bad" name.
void SaveGame::KeepAside(const std::string& reason) {
  std::string keptAs = _filePath + KEPT_ASIDE_SUFFIX;
  for (int copy = 2; Engine::Files::Exists(keptAs); ++copy) {
    keptAs = _filePath + "." + std::to_string(copy) + KEPT_ASIDE_SUFFIX;
  }
  // During a run the record in memory is the player's progress and goes back to disk;
  // only a start without one begins afresh.
  const std::string outcome = _saveGameData ? "the progress in memory is saved anew" : "the game starts afresh";
  std::string error;
  if (Engine::Files::Rename(_filePath, keptAs, error)) {
    Engine::Log::Warning("The save file \"" + _filePath + "\" cannot be read (" + reason + "); it is kept as \"" +
                         keptAs + "\" and " + outcome + ".");
  } else {
    Engine::Log::Error("The save file \"" + _filePath + "\" cannot be read (" + reason +
                       ") nor kept aside (" + error + "); " + outcome + ".");
  }
  if (_saveGameData) {
    Save();
  } else {
    StartAfresh();
  }
}

bool SaveGame::Save() {
  if (!_saveGameData) {
    return false;
  }
  const std::vector<std::uint8_t> bytes = SaveGameStream::Serialise(*_saveGameData);
  std::string error;
  const std::string directory = std::filesystem::path(_filePath).parent_path().string();
  _unsaved = !Engine::Files::CreateDirectories(directory, error) ||
             !Engine::Files::WriteAtomically(_filePath, bytes, error);
  if (_unsaved) {
    Engine::Log::Error("The game could not be saved: " + error + ". Progress is kept until the next save.");
    return false;
  }
  return true;
}

void SaveGame::Delete() {
  std::string error;
  if (!Engine::Files::Delete(_filePath, error)) {
    Engine::Log::Error("The save file could not be deleted: " + error);
  }
}
