/*
 * Builds the fixed tables of properties and achievements, applies play's changes to them by tag
 * and collects what was newly earned. Values change first, then a batch check evaluates the rules
 * and appends earned ids to a list that the caller empties. Load and Save copy unlocked flags and
 * values between the tables and the save record by position. Install has to run before the save is
 * loaded, since it hooks Load onto that event.
 */
#include "achievements/AchievementManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/resources/JsonMember.h"
#include "progress/Globals.h"
#include "progress/SaveGame.h"

namespace {

// One line of the property table. It has no id because its position is the id, so reordering rows
// would attach saved values and achievements to the wrong rules.
struct PropertyRow {
  ePropertyRule rule;
  float activationValue;
  int tag;
};

constexpr int GLOBAL = AchievementManager::PROPTAG_GLOBAL;
constexpr int GAME_TIME = AchievementManager::PROPTAG_GAME_TIME;

// By id: rule, activation value and tag of each property.
constexpr PropertyRow PROPERTY_TABLE[AchievementManager::MAX_PROPERTIES] = {
    {ePropertyRule::EQUAL, 21, GLOBAL},                   // WORLD1_FINISHED
    {ePropertyRule::EQUAL, 21, GLOBAL},                   // WORLD1_PERFECT
    {ePropertyRule::EQUAL, 21, GLOBAL},                   // WORLD2_FINISHED
    {ePropertyRule::EQUAL, 21, GLOBAL},                   // WORLD2_PERFECT
    {ePropertyRule::EQUAL, 21, GLOBAL},                   // WORLD3_FINISHED
    {ePropertyRule::EQUAL, 21, GLOBAL},                   // WORLD3_PERFECT
    {ePropertyRule::EQUAL, 1, GLOBAL},                    // PERFECT_1
    {ePropertyRule::EQUAL, 3, GLOBAL},                    // PERFECT_3
    {ePropertyRule::EQUAL, 10, GLOBAL},                   // PERFECT_10
    {ePropertyRule::EQUAL, 25, GLOBAL},                   // PERFECT_25
    {ePropertyRule::EQUAL, 50, GLOBAL},                   // PERFECT_50
    {ePropertyRule::GREATER_THEN_OR_EQUAL, 1800, GAME_TIME},  // PLAY_30MIN
    {ePropertyRule::GREATER_THEN_OR_EQUAL, 7200, GAME_TIME},  // PLAY_2HOD
    {ePropertyRule::EQUAL, 10, GLOBAL},                   // RESTART_10
    {ePropertyRule::EQUAL, 20, GLOBAL},                   // RESTART_20
    {ePropertyRule::EQUAL, 1, GLOBAL},                    // SOLVED_3MIN
    {ePropertyRule::EQUAL, 1, GLOBAL},                    // QUICKSOLUTION_1
    {ePropertyRule::EQUAL, 3, GLOBAL},                    // QUICKSOLUTION_3
    {ePropertyRule::EQUAL, 1, GLOBAL},                    // HEDGEHOG_ATTRACTION
    {ePropertyRule::EQUAL, 10, GLOBAL},                   // HEDGEHOG_DISTURBER
    {ePropertyRule::EQUAL, 2, GLOBAL},                    // DOUBLE_DATE
    {ePropertyRule::EQUAL, 5, GLOBAL},                    // DIRTY
    {ePropertyRule::EQUAL, 15, GLOBAL},                   // SWAMPTHING
    {ePropertyRule::EQUAL, 10, GLOBAL},                   // ANTEATER_FAVOURITES
};

// Only the address matters: it is a unique key under which the load handler can be found and
// removed again. The value is not read.
int startupKey;

}  // namespace

void AchievementManager::Install() {
  Engine::ComponentFactory::Register("AchievementManager",
                                     [](Engine::SceneObject& object, const nlohmann::json& config) -> Engine::Component* {
                                       auto& manager = object.AddComponent<AchievementManager>();
                                       // A component made from JSON stays persistent unless its
                                       // config says otherwise, the same default as the built-in
                                       // template below.
                                       manager.Persistent =
                                           Engine::JsonMember<bool>(config, "persistent", "AchievementManager on \"" +
                                                                                              object.Name() + "\"")
                                               .value_or(true);
                                       return &manager;
                                     });
  // A template that content has already registered wins, so this test has to come after the
  // content's templates are in place.
  if (!Engine::Templates::Exists(PREFAB.Name)) {
    Engine::Templates::Register(std::string(PREFAB.Name), [](Engine::SceneObject& root) {
      // The play-time and count values live only in memory between saves, so the manager
      // must outlive every scene.
      root.AddComponent<AchievementManager>().Persistent = true;
    });
  }
  // Removing the old handler first lets Install run repeatedly, as tests may need, and still
  // leaves one handler; otherwise one event would load the manager several times.
  Globals::SaveLoaded().Remove(Engine::HandlerKey(&startupKey));
  Globals::SaveLoaded().Add(Engine::HandlerKey(&startupKey), [] { AchievementManager::Instance().Load(); });
}

AchievementManager::AchievementManager() { BuildTables(); }

// Properties come first because each achievement keeps a raw pointer to one of them. The
// unique_ptr elements keep those addresses fixed while the vector grows, and the manager owns both
// sides, so the pointers stay valid as long as it does.
void AchievementManager::BuildTables() {
  for (int id = 0; id < MAX_PROPERTIES; ++id) {
    const PropertyRow& row = PROPERTY_TABLE[id];
    // The last argument is the starting value, and so also what Reset returns to.
    _properties.push_back(std::make_unique<AchievementProperty>(id, row.rule, row.activationValue, row.tag, 0.0f));
  }
  for (int id = 0; id < MAX_ACHIEVEMENTS; ++id) {
    _achievements.push_back(std::make_unique<Achievement>(
        id, std::vector<AchievementProperty*>{_properties[static_cast<std::size_t>(id)].get()}));
  }
}

// A property is selected when its tag has no bit outside the mask. With mask 1, tag 1 passes,
// while tag 8 fails because 8 & ~1 is 8; mask 9 takes both. A tag of 0 would pass any mask.
void AchievementManager::SetBatchPropertyValue(int tagMask, float value) {
  for (const auto& property : _properties) {
    if (Selected(property->Tag(), tagMask)) property->SetValue(value);
  }
}

// With mask 8 the value is added to both play-time properties, 11 and 12, so one call advances the
// 1800 and the 7200 goal together.
void AchievementManager::AddBatchPropertyValue(int tagMask, float value) {
  for (const auto& property : _properties) {
    if (Selected(property->Tag(), tagMask)) property->AddValue(value);
  }
}

void AchievementManager::ResetBatchProperty(int tagMask) {
  for (const auto& property : _properties) {
    if (Selected(property->Tag(), tagMask)) property->Reset();
  }
}

// Achievements are selected by the tags gathered from their properties, under the same mask rule
// as the batch changes. Those already unlocked return false from Check, so an id is not listed
// again unless its unlocked flag is cleared in between.
bool AchievementManager::CheckBatchAchievement(int tagMask) {
  bool earned = false;
  for (std::size_t id = 0; id < _achievements.size(); ++id) {
    Achievement& achievement = *_achievements[id];
    // The mask test has to stand first: Check unlocks as a side effect, and an achievement outside
    // the mask would otherwise be unlocked without entering the list.
    if (Selected(achievement.TagMask(), tagMask) && achievement.Check()) {
      _newlyAchieved.push_back(static_cast<std::int32_t>(id));
      earned = true;
    }
  }
  return earned;
}

bool AchievementManager::IsInNewlyAchieved(int id) const {
  return std::find(_newlyAchieved.begin(), _newlyAchieved.end(), id) != _newlyAchieved.end();
}

// Takes from the back: if 3 was earned before 7, the calls return 7, then 3, then -1.
int AchievementManager::ConsumeNewAchievement() {
  if (_newlyAchieved.empty()) {
    return -1;
  }
  const int id = _newlyAchieved.back();
  _newlyAchieved.pop_back();
  return id;
}

// Overwrites flags and values from the record and leaves the newly-earned list alone, so
// achievements restored as unlocked are not announced again. Without a record nothing changes.
void AchievementManager::Load() {
  const SaveGameData* record = SaveGame::Instance().SaveGameData();
  if (!record) {
    return;
  }
  // The record sets the number of rounds and the indexing is unchecked, so it may hold at most 24
  // entries. With fewer, the remaining achievements keep their current state.
  for (std::size_t i = 0; i < record->achievementStats.size(); ++i) {
    const AchievementSave& entry = *record->achievementStats[i];
    _achievements[i]->SetUnlocked(entry.unlocked);
    _properties[i]->SetValue(entry.value);
  }
}

// The mirror of Load, with the same pairing by position: entry i takes the flag of achievement i
// and the value of property i. It fills existing entries and adds none.
void AchievementManager::Save() {
  SaveGameData* record = SaveGame::Instance().SaveGameData();
  if (!record) {
    return;
  }
  for (std::size_t i = 0; i < record->achievementStats.size(); ++i) {
    AchievementSave& entry = *record->achievementStats[i];
    entry.unlocked = _achievements[i]->Unlocked();
    entry.value = _properties[i]->Value();
  }
}
