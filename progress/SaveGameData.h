// Everything the game keeps between runs, written whole to the save file. A new record has
// its two arrays at full length with every entry absent; SaveGame::Load fills them. Entries
// live inside the record, so a loaded record costs one allocation, not ninety.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "progress/AchievementSave.h"
#include "progress/LevelSave.h"

struct SaveGameData {
  static constexpr std::size_t LEVELS_COUNT = 63;
  static constexpr std::size_t ACHIEVEMENTS_COUNT = 24;

  float version = 3.0f;
  bool adsRemoved = false;
  bool musicOn = true;
  bool soundOn = true;
  std::int32_t lastLoadedLevel = 0;
  std::int32_t tutorialMask = 0;
  std::array<std::optional<LevelSave>, LEVELS_COUNT> levelSave;
  std::array<std::optional<AchievementSave>, ACHIEVEMENTS_COUNT> achievementStats;
};
