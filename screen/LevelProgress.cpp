/*
 * Reads and raises the star counts in the shared save record, where -1 marks a locked level and 0
 * an unlocked one without stars.
 */
#include "screen/LevelProgress.h"

#include <algorithm>

#include "progress/Globals.h"

namespace LevelProgress {

bool SaveStars(int levelIndex, int stars) {
  Globals& globals = Globals::Instance();
  bool firstTime = false;
  // The first win shows only while the next level still holds -1, so this has to run before
  // UnlockNextLevel.
  if (levelIndex + 1 < Globals::LEVELS_COUNT) {
    const LevelSave* next = globals.GetLevelStats(levelIndex + 1);
    firstTime = next != nullptr && next->stars == -1;
  }
  if (LevelSave* level = globals.GetLevelStats(levelIndex); level != nullptr && level->stars < stars) {
    level->stars = stars;
  }
  return firstTime;
}

int GetNextLevel(int levelIndex) { return levelIndex + 1 < Globals::LEVELS_COUNT ? levelIndex + 1 : -1; }

void UnlockNextLevel(int level) {
  if (level < 0) {
    return;
  }
  if (LevelSave* next = Globals::Instance().GetLevelStats(level)) {
    next->stars = std::max(0, next->stars);
  }
}

}  // namespace LevelProgress
