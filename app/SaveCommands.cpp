#include "app/SaveCommands.h"

#include <cstdio>

#include "achievements/AchievementManager.h"
#include "engine/core/Runtime.h"
#include "engine/files/Files.h"
#include "progress/Globals.h"
#include "progress/SaveGame.h"
#include "progress/SaveGameJson.h"

void ApplySaveOptions(const CommandLine& options) {
  Engine::Files::SetDataDirectory(options.dataDir);
  Globals::SetClearSavedDataOnStart(options.clearSave);
}

void InstallSaveServices() { AchievementManager::Install(); }

int PrintSave(const CommandLine& options) {
  Engine::Runtime runtime;
  SaveGame& save = SaveGame::Instance();
  if (options.clearSave) {
    save.Delete();
  }
  save.Load();
  const SaveGameData* data = save.SaveGameData();
  if (!data) {
    return 1;
  }
  std::fputs(SaveGameToJson(*data).c_str(), stdout);
  return 0;
}
