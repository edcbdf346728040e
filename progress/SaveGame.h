// The save service: owns the save record and reads, writes and deletes "saveGame.dat" in the
// player's data directory. A save replaces the file atomically, so a crash or a full disk
// never leaves a half-written file; a file that cannot be read is kept aside as ".bad" and
// the game starts afresh, or, when a record is already in memory, writes that one anew.
#pragma once

#include <memory>
#include <string>

#include "lib/Singleton.h"
#include "progress/SaveGameData.h"

class SaveGame : public Lib::Singleton::Singleton<SaveGame> {
 public:
  static constexpr const char* FILE_NAME = "saveGame.dat";
  static constexpr const char* KEPT_ASIDE_SUFFIX = ".bad";
  // Far beyond any save file; a bigger file is foreign content and is not read into memory.
  static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

  // The record in memory; null before the first Load.
  ::SaveGameData* SaveGameData() const { return _saveGameData.get(); }
  const std::string& FilePath() const { return _filePath; }

  // Reads the file into a new record; without a file, keeps the record in memory or, if
  // there is none, builds a fresh one and writes it at once. A record in memory that the
  // last save failed to write is kept and written instead of the older file being read.
  void Load();
  // Writes the record; false (with one error logged) when the file could not be written.
  bool Save();
  // Deletes the file; the record in memory stays.
  void Delete();

 protected:
  void Awake() override;

 private:
  void StartAfresh();
  void KeepAside(const std::string& reason);

  std::string _filePath;
  std::unique_ptr<::SaveGameData> _saveGameData;
  // The last save failed, so the record in memory holds progress the file lacks.
  bool _unsaved = false;
};
