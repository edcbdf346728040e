// The save service: owns the save record and reads, writes and deletes "saveGame.dat" in the
// player's data directory. A save replaces the file atomically, so a crash or a full disk
// never leaves a half-written file. A file that was read and is not a save record (nor a
// regular file at all) is damaged: it is kept aside as ".bad" and the game starts afresh,
// or, when a record is already in memory, writes that one anew. A file that could not be
// read (no permission, a read error) may well be fine: it stays where it is, untouched, and
// the run goes on with a record in memory that is not saved until a later read succeeds or
// the player clears the save. A save of a record byte for byte what the file was last read
// with or written with writes nothing (no rename, no fsync): most runs end with such a save.
// Where there is no folder to save in at all, the run plays on a fresh record and saves
// nothing, with one error logged. Trouble() tells, for the player, whether progress reaches
// the disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "lib/Singleton.h"
#include "progress/SaveGameData.h"
#include "progress/eSaveTrouble.h"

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
  // Writes the record; false (with one error logged) when the file could not be written,
  // and false without a word while an unreadable file is being kept from being overwritten.
  // True without writing when the file already holds these very bytes.
  bool Save();
  // Deletes the file; the record in memory stays.
  void Delete();
  // Starts afresh on the player's request: a fresh record replaces the one in memory and is
  // written atomically over the file, whatever the file held or whether it could be read.
  // False (with one error logged) when it could not be written; the old file then stays.
  bool Clear();

  // Whether the file on disk holds exactly the record in memory: false before a load, after
  // a failed save and while an unreadable file is kept. Why not is in Problem().
  bool MatchesFile() const { return _saveGameData && _problem.empty(); }
  const std::string& Problem() const { return _problem; }

  // Why the progress of the run is not on disk: the last save's failure, or no folder at
  // all; NONE once a save succeeds. An unreadable file kept from being overwritten is not
  // counted here: the save is held back on purpose, and the log says why.
  eSaveTrouble Trouble() const { return _trouble; }
  // Raised with the old and the new trouble whenever Trouble() changes. Static, so that a
  // listener can subscribe before the service is created and hear the first load's trouble.
  static Engine::Event<eSaveTrouble, eSaveTrouble>& TroubleChanged();

 protected:
  void Awake() override;

 private:
  void StartAfresh();
  void KeepAside(const std::string& reason);
  void KeepUnreadable(const std::string& reason);
  bool FileHolds(const std::vector<std::uint8_t>& bytes) const;
  void NoteFileHolds(std::vector<std::uint8_t> bytes);
  void SetTrouble(eSaveTrouble trouble);

  std::string _filePath;
  std::unique_ptr<::SaveGameData> _saveGameData;
  // The last save failed, so the record in memory holds progress the file lacks.
  bool _unsaved = false;
  // The file could not be read, so writing would destroy progress never seen.
  bool _fileUnreadable = false;
  // There is no folder to save in, so nothing is read or written this run.
  bool _noFolder = false;
  // Why the file and the record differ; empty when they agree.
  std::string _problem;
  eSaveTrouble _trouble = eSaveTrouble::NONE;
  // What this run last read from the file or wrote to it, and the file's time of change
  // then; none once the file may hold anything else (deleted, kept aside, unreadable, a
  // write that failed half way).
  std::optional<std::vector<std::uint8_t>> _fileBytes;
  std::filesystem::file_time_type _fileChanged;
};
