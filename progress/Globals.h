// The run-wide state every screen consults: the level to play next, the level data, the
// settings and progress (read from and written to the save record on every access, never
// copied) and the tutorial bits. Creating it runs the game's start-up: the save service,
// the load (or, with the clear flag, a fresh save written over the old one), the achievements' copy of their state, the level data and
// the language.
#pragma once

#include <cstdint>
#include <string>

#include "core/LevelDocument.h"
#include "engine/core/Event.h"
#include "lib/Singleton.h"
#include "progress/LevelSource.h"
#include "progress/SaveGame.h"

class Globals : public Lib::Singleton::Singleton<Globals> {
 public:
  static constexpr int LEVELS_COUNT = static_cast<int>(SaveGameData::LEVELS_COUNT);
  static constexpr int ACHIEVEMENTS_COUNT = static_cast<int>(SaveGameData::ACHIEVEMENTS_COUNT);
  static constexpr const char* LEVELS_RESOURCE = "levels/levels.json";

  // The achievement manager lives in a layer above this one, yet must copy its state from
  // the save record in the middle of start-up, after the load and before the level data.
  // It subscribes here, so this layer needs to know nothing of it.
  static Engine::Event<>& SaveLoaded();

  // The clear flag of every Globals created from now on (the --clear-save option).
  static void SetClearSavedDataOnStart(bool clear);

  Globals();

  // The level the game screen is to load: the one played last, also in the save record's
  // lastLoadedLevel, so that a new run starts from it (written with the next save).
  int LevelIndexToLoad() const { return _levelIndex; }
  void SetLevelIndexToLoad(int index);
  // Where the level the game screen is to load comes from: the shipped level above, unless a
  // generated one was chosen since. A shipped source is the same as SetLevelIndexToLoad; a
  // generated one leaves the shipped index (and the save) as it was.
  const LevelSource& LevelSourceToLoad() const { return _levelSource; }
  void SetLevelSourceToLoad(const LevelSource& source);
  bool ResetRestartAchievement() const { return _resetRestartAchievement; }
  void SetResetRestartAchievement(bool reset) { _resetRestartAchievement = reset; }

  bool AdsRemoved() const { return Record().adsRemoved; }
  void SetAdsRemoved(bool removed) { Record().adsRemoved = removed; }
  bool MusicOn() const { return Record().musicOn; }
  void SetMusicOn(bool on) { Record().musicOn = on; }
  bool SoundOn() const { return Record().soundOn; }
  void SetSoundOn(bool on) { Record().soundOn = on; }
  int LastLoadedLevel() const { return Record().lastLoadedLevel; }
  void SetLastLoadedLevel(int level) { Record().lastLoadedLevel = level; }
  int TutorialMask() const { return Record().tutorialMask; }
  void SetTutorialMask(int mask) { Record().tutorialMask = mask; }

  // The level's record, or null with an error logged when the index is not 0..62 or the
  // record in the level data is malformed.
  const LevelRecord* LevelJSON(int index) const;
  // The level's entry of the save record itself (callers change its stars in place), or
  // null with a warning when the index is not below 63.
  LevelSave* GetLevelStats(int index) const;
  // The achievement's entry of the save record itself; callers pass 0..23.
  AchievementSave* GetAchievementStats(int index) const;

  void ToggleMusic() { SetMusicOn(!MusicOn()); }
  void ToggleSound() { SetSoundOn(!SoundOn()); }
  bool Save() { return _saveGame->Save(); }
  void Load() { _saveGame->Load(); }

  // Editor data: the clear flag and the level data's resource name.
  void SetClearSavedData(bool clear) { _clearSavedData = clear; }
  void SetLevels(std::string resourceName) { _levels = std::move(resourceName); }

 protected:
  void Awake() override;

 private:
  SaveGameData& Record() const { return *_saveGame->SaveGameData(); }

  int _levelIndex = 0;
  LevelSource _levelSource;
  std::string _levels = LEVELS_RESOURCE;
  bool _clearSavedData = false;
  LevelDocument _levelsJSON;
  SaveGame* _saveGame = nullptr;
  bool _resetRestartAchievement = true;
};
