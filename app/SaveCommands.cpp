/*
 * Guards the save folder with a lock and runs the save options around it. The lock is taken
 * through one helper, which LockSave and PrintSave share, and is kept in a function's static so
 * that it outlives both. Printing has two paths: with the folder to itself it goes through the
 * SaveGame service, and beside a running copy it reads and decodes the file directly.
 */
#include "app/SaveCommands.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "achievements/AchievementManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/files/Files.h"
#include "engine/files/FolderLock.h"
#include "progress/Globals.h"
#include "progress/SaveGame.h"
#include "progress/SaveGameJson.h"
#include "progress/SaveGameStream.h"
#include "progress/SaveNotices.h"

namespace {

using Engine::Files::FolderLock;

// Held for the whole run; the kernel lets it go however the process ends.
std::unique_ptr<FolderLock>& RunLock() {
  static std::unique_ptr<FolderLock> lock;
  return lock;
}

// Nothing to lock without a folder: the save says so itself and the run saves nothing.
FolderLock::State TakeLock() {
  const std::string folder = Engine::Files::DataDirectory();
  if (folder.empty()) {
    return FolderLock::State::Held;
  }
  auto lock = std::make_unique<FolderLock>(folder);
  const FolderLock::State state = lock->GetState();
  // Only a lock that is held is kept; a busy one is dropped on return. An unavailable one costs a
  // warning, and callers go on, as they stop for Busy alone.
  if (state == FolderLock::State::Held) {
    RunLock() = std::move(lock);
  } else if (state == FolderLock::State::Unavailable) {
    Engine::Log::Warning("A second copy of the game is not kept off this save: " + lock->Problem() + ".");
  }
  return state;
}

void ReportBusy() {
  std::fprintf(stderr,
               "pairadise: Pairadise is already running with this save (%s).\n"
               "Close that copy first, or give this one its own --data-dir.\n",
               Engine::Files::DataDirectory().c_str());
}

int Print(const SaveGameData& record) {
  const std::string json = SaveGameToJson(record);
  // Output is buffered, so a full disk may show only at the flush; both results are checked.
  if (std::fputs(json.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::perror("pairadise: the save could not be printed");
    return 1;
  }
  return 0;
}

// While another copy plays, its file is only read: whatever this run found, it writes,
// renames and keeps aside nothing.
int PrintSaveInUse() {
  const std::string path = Engine::Files::Join(Engine::Files::DataDirectory(), SaveGame::FILE_NAME);
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (Engine::Files::Read(path, bytes, SaveGame::MAX_FILE_BYTES, error) != Engine::Files::ReadOutcome::Read) {
    std::fprintf(stderr, "pairadise: nothing printed: %s\n", error.c_str());
    return 1;
  }
  const SaveGameStream::Loaded loaded = SaveGameStream::Deserialise(bytes);
  if (!loaded.data) {
    std::fprintf(stderr, "pairadise: nothing printed: \"%s\" holds no save: %s\n", path.c_str(),
                 loaded.error.c_str());
    return 1;
  }
  return Print(*loaded.data);
}

}  // namespace

void ApplySaveOptions(const CommandLine& options) { Engine::Files::SetDataDirectory(options.dataDir); }

int LockSave() {
  if (TakeLock() == FolderLock::State::Busy) {
    ReportBusy();
    return 1;
  }
  return 0;
}

void InstallSaveServices() {
  AchievementManager::Install();
  SaveNotices::Install();
}

void SaveProgressOnExit() {
  // Both services must already exist, so that the end of a run does not start them anew just to
  // save.
  if (!AchievementManager::IsAlive() || !Globals::IsAlive()) {
    return;
  }
  // The achievements go first: their Save only copies into the record, which must be up to date
  // before the progress is saved.
  AchievementManager::Instance().Save();
  Globals::Instance().Save();
}

// Takes no lock itself, unlike PrintSave.
int ClearSave() {
  Engine::Runtime runtime;
  SaveGame& save = SaveGame::Instance();
  if (!save.Clear()) {
    std::fprintf(stderr, "pairadise: the save was not cleared: %s\n", save.Problem().c_str());
    return 1;
  }
  return 0;
}

int PrintSave(const CommandLine& options) {
  // Decided before the runtime and the save service exist, as loading through the service may
  // write the file.
  if (TakeLock() == FolderLock::State::Busy) {
    if (options.clearSave) {
      ReportBusy();
      return 1;
    }
    return PrintSaveInUse();
  }
  Engine::Runtime runtime;
  SaveGame& save = SaveGame::Instance();
  if (options.clearSave) {
    save.Clear();
  } else {
    save.Load();
  }
  // One test covers both branches above, whose own results are not looked at.
  if (!save.MatchesFile()) {
    std::fprintf(stderr, "pairadise: nothing printed: %s\n", save.Problem().c_str());
    return 1;
  }
  return Print(*save.SaveGameData());
}
