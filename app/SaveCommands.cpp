/*
 * Connects the command line and the program's exit to the save. Installing the services prepares
 * the manager for loading, and the exit step gathers its state and saves it. The clear and print
 * commands each work inside a short-lived runtime of their own and return a process exit code, 0
 * for success and 1 for failure.
 */
#include "app/SaveCommands.h"

#include <cstdio>

#include "achievements/AchievementManager.h"
#include "engine/core/Runtime.h"
#include "engine/files/Files.h"
#include "progress/Globals.h"
#include "progress/SaveGame.h"
#include "progress/SaveGameJson.h"

void ApplySaveOptions(const CommandLine& options) { Engine::Files::SetDataDirectory(options.dataDir); }

void InstallSaveServices() { AchievementManager::Install(); }

void SaveProgressOnExit() {
  if (!AchievementManager::IsAlive() || !Globals::IsAlive()) {
    return;
  }
  // The manager goes first: its Save only copies values into the record, so saving Globals before
  // it would miss the latest ones.
  AchievementManager::Instance().Save();
  Globals::Instance().Save();
}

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
  Engine::Runtime runtime;
  SaveGame& save = SaveGame::Instance();
  // With --clear-save as well, the fresh save is what gets printed.
  if (options.clearSave) {
    save.Clear();
  } else {
    save.Load();
  }
  // Neither call's result is tested above; this one question covers both, and nothing is printed
  // unless the record agrees with the file.
  if (!save.MatchesFile()) {
    std::fprintf(stderr, "pairadise: nothing printed: %s\n", save.Problem().c_str());
    return 1;
  }
  const std::string json = SaveGameToJson(*save.SaveGameData());
  // Output is buffered, so a full disk may show only at the flush; without it the command could
  // return 0 for text that was never written.
  if (std::fputs(json.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::perror("pairadise: the save could not be printed");
    return 1;
  }
  return 0;
}
