// The daily record's service: owns the record and keeps it in "daily.json" beside the save
// file, never inside it. It is written as the save is, atomically (a temporary file, flushed,
// then renamed), so a crash leaves the old file or the new one. A file that is not a sound
// daily record is kept aside (daily.json.bad, then daily.json.2.bad, ...) with one warning;
// whatever could be read of it goes on and is written anew. A file that cannot be read at
// all (no permission, a failing disk) is left alone and not written over in this run.
#pragma once

#include <string>

#include "lib/Singleton.h"
#include "progress/DailyJson.h"
#include "progress/LevelSource.h"

class DailyFile : public Lib::Singleton::Singleton<DailyFile> {
 public:
  static constexpr const char* FILE_NAME = "daily.json";
  static constexpr const char* KEPT_ASIDE_SUFFIX = ".bad";
  // Far beyond any daily record; a larger file is not one.
  static constexpr std::size_t MAX_FILE_BYTES = 4 << 20;

  // The player's calendar day by the system clock.
  static CalendarDay Today();

  const DailyRecord& Record() const { return _document.record; }
  const std::string& FilePath() const { return _filePath; }

  // Reads the file again; a missing file is a fresh record.
  void Load();
  // The win of a generated level, kept and written at once; a shipped level is none of
  // this file's business. False when the file could not be written (logged).
  bool RecordWin(const LevelSource& source, int stars, int moves);
  bool Save();

 protected:
  void Awake() override;

 private:
  void KeepAside(const std::string& reason);

  std::string _filePath;
  DailyDocument _document;
  // The file could not be read, so writing would destroy a record never seen.
  bool _fileUnreadable = false;
};
