// The game's 24 achievement properties and 24 achievements: the operations by which play
// changes property values, the batch checks that find newly earned achievements, the list
// of those not yet shown, and the copy of the state to and from the save record. Achievement
// k has exactly property k. Ids outside 0..23 are caller errors (std::out_of_range).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "achievements/Achievement.h"
#include "achievements/AchievementProperty.h"
#include "lib/Singleton.h"

class AchievementManager : public Lib::Singleton::Singleton<AchievementManager> {
 public:
  static constexpr Lib::Singleton::PrefabAttribute PREFAB{"Achievement Manager"};

  static constexpr int PROPTAG_GLOBAL = 1;
  static constexpr int PROPTAG_MENU = 2;
  static constexpr int PROPTAG_GAME = 4;
  static constexpr int PROPTAG_GAME_TIME = 8;
  static constexpr int MAX_PROPERTIES = 24;
  static constexpr int MAX_ACHIEVEMENTS = 24;

  static constexpr int PROPERTY_WORLD1_FINISHED = 0;
  static constexpr int PROPERTY_WORLD1_PERFECT = 1;
  static constexpr int PROPERTY_WORLD2_FINISHED = 2;
  static constexpr int PROPERTY_WORLD2_PERFECT = 3;
  static constexpr int PROPERTY_WORLD3_FINISHED = 4;
  static constexpr int PROPERTY_WORLD3_PERFECT = 5;
  static constexpr int PROPERTY_PERFECT_1 = 6;
  static constexpr int PROPERTY_PERFECT_3 = 7;
  static constexpr int PROPERTY_PERFECT_10 = 8;
  static constexpr int PROPERTY_PERFECT_25 = 9;
  static constexpr int PROPERTY_PERFECT_50 = 10;
  static constexpr int PROPERTY_PLAY_30MIN = 11;
  static constexpr int PROPERTY_PLAY_2HOD = 12;
  static constexpr int PROPERTY_RESTART_10 = 13;
  static constexpr int PROPERTY_RESTART_20 = 14;
  static constexpr int PROPERTY_SOLVED_3MIN = 15;
  static constexpr int PROPERTY_QUICKSOLUTION_1 = 16;
  static constexpr int PROPERTY_QUICKSOLUTION_3 = 17;
  static constexpr int PROPERTY_HEDGEHOG_ATTRACTION = 18;
  static constexpr int PROPERTY_HEDGEHOG_DISTURBER = 19;
  static constexpr int PROPERTY_DOUBLE_DATE = 20;
  static constexpr int PROPERTY_DIRTY = 21;
  static constexpr int PROPERTY_SWAMPTHING = 22;
  static constexpr int PROPERTY_ANTEATER_FAVOURITES = 23;

  static constexpr int ACHIEVEMENT_WORLD1_FINISHED = 0;
  static constexpr int ACHIEVEMENT_WORLD1_PERFECT = 1;
  static constexpr int ACHIEVEMENT_WORLD2_FINISHED = 2;
  static constexpr int ACHIEVEMENT_WORLD2_PERFECT = 3;
  static constexpr int ACHIEVEMENT_WORLD3_FINISHED = 4;
  static constexpr int ACHIEVEMENT_WORLD3_PERFECT = 5;
  static constexpr int ACHIEVEMENT_PERFECT_1 = 6;
  static constexpr int ACHIEVEMENT_PERFECT_3 = 7;
  static constexpr int ACHIEVEMENT_PERFECT_10 = 8;
  static constexpr int ACHIEVEMENT_PERFECT_25 = 9;
  static constexpr int ACHIEVEMENT_PERFECT_50 = 10;
  static constexpr int ACHIEVEMENT_PLAY_30MIN = 11;
  static constexpr int ACHIEVEMENT_PLAY_2HOD = 12;
  static constexpr int ACHIEVEMENT_RESTART_10 = 13;
  static constexpr int ACHIEVEMENT_RESTART_20 = 14;
  static constexpr int ACHIEVEMENT_SOLVED_3MIN = 15;
  static constexpr int ACHIEVEMENT_QUICKSOLUTION_1 = 16;
  static constexpr int ACHIEVEMENT_QUICKSOLUTION_3 = 17;
  static constexpr int ACHIEVEMENT_HEDGEHOG_ATTRACTION = 18;
  static constexpr int ACHIEVEMENT_HEDGEHOG_DISTURBER = 19;
  static constexpr int ACHIEVEMENT_DOUBLE_DATE = 20;
  static constexpr int ACHIEVEMENT_DIRTY = 21;
  static constexpr int ACHIEVEMENT_SWAMPTHING = 22;
  static constexpr int ACHIEVEMENT_ANTEATER_FAVOURITES = 23;

  // Registers the component type "AchievementManager" (its JSON may set "persistent",
  // default true) and the "Achievement Manager" template unless content already has one,
  // and makes the global state's start-up load the manager right after the save (Globals).
  static void Install();

  AchievementManager();

  float GetPropertyValue(int id) const { return _properties.at(Index(id))->Value(); }
  void SetPropertyValue(int id, float value) { _properties.at(Index(id))->SetValue(value); }
  void SetPropertyValueIfGreater(int id, float value) { _properties.at(Index(id))->SetValueIfGreater(value); }
  void SetPropertyValueIfLess(int id, float value) { _properties.at(Index(id))->SetValueIfLess(value); }
  void AddPropertyValue(int id, float value) { _properties.at(Index(id))->AddValue(value); }
  void ResetProperty(int id) { _properties.at(Index(id))->Reset(); }
  void SetBatchPropertyValue(int tagMask, float value);
  void AddBatchPropertyValue(int tagMask, float value);
  void ResetBatchProperty(int tagMask);

  bool IsAchievementUnlocked(int id) const { return _achievements.at(Index(id))->Unlocked(); }
  // Does not touch the newly-earned list.
  bool CheckAchievement(int id) { return _achievements.at(Index(id))->Check(); }
  // Checks every achievement the mask selects, in id order; each one just earned joins
  // the newly-earned list. True when any was earned.
  bool CheckBatchAchievement(int tagMask);

  bool IsInNewlyAchieved(int id) const;
  // The list itself, oldest first.
  std::vector<std::int32_t>& getNewAchievements() { return _newlyAchieved; }
  int GetNewAchievementsCount() const { return static_cast<int>(_newlyAchieved.size()); }
  void ClearNewAchievements() { _newlyAchieved.clear(); }
  // Removes and returns the newest id; -1 when there is none.
  int ConsumeNewAchievement();

  // Copy the state in from and out to the save record; Save does not write the file.
  void Load();
  void Save();

 private:
  // Negative ids become huge, so that at() refuses them like any id past the end.
  static std::size_t Index(int id) { return static_cast<std::size_t>(static_cast<unsigned>(id)); }
  static bool Selected(int tag, int tagMask) { return (tag & ~tagMask) == 0; }
  void BuildTables();

  std::vector<std::unique_ptr<AchievementProperty>> _properties;
  std::vector<std::unique_ptr<Achievement>> _achievements;
  std::vector<std::int32_t> _newlyAchieved;
};
