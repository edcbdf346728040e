/*
 * Looks up the level's data before touching the stored index, so a refusal changes nothing.
 */
#include "app/StartLevel.h"

#include "progress/Globals.h"

bool ChooseStartLevel(int level) {
  Globals& globals = Globals::Instance();
  if (globals.LevelJSON(level) == nullptr) {
    return false;
  }
  globals.SetLevelIndexToLoad(level);
  return true;
}
