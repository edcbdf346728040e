#include "progress/Globals.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"

namespace {
bool clearSavedDataOnStart = false;
}  // namespace

Engine::Event<>& Globals::SaveLoaded() {
  static Engine::Event<> event;
  return event;
}

void Globals::SetClearSavedDataOnStart(bool clear) { clearSavedDataOnStart = clear; }

Globals::Globals() : _clearSavedData(clearSavedDataOnStart) { Persistent = true; }

void Globals::Awake() {
  // An instance found before this hook ran is this object, and it still needs its start-up.
  const bool first = !_instance || _instance.Get() == this;
  Singleton<Globals>::Awake();
  if (!first || IsDestroyed()) {
    return;
  }
  _saveGame = &SaveGame::Instance();
  // A clear writes the fresh record over the old file, so a failure leaves the old one.
  if (_clearSavedData) {
    _saveGame->Clear();
  } else {
    _saveGame->Load();
  }
  SaveLoaded().Invoke();
  // A new run goes on from the level played last, where the level selection opens.
  if (const int last = LastLoadedLevel(); last >= 0 && last < LEVELS_COUNT) {
    _levelIndex = last;
    _levelSource = LevelSource::Shipped(last);
  }
  const std::optional<std::string> text = Engine::Resources::Text(_levels);
  _levelsJSON = LevelDocument::Parse(text ? *text : std::string());
  if (!_levelsJSON.Ok()) {
    Engine::Log::Error("The level data \"" + _levels + "\" cannot be used: " + _levelsJSON.Error());
  }
  Engine::Localization::UseDeviceLanguage();
}

void Globals::SetLevelIndexToLoad(int index) {
  _levelIndex = index;
  _levelSource = LevelSource::Shipped(index);
  if (index >= 0 && index < LEVELS_COUNT && _saveGame != nullptr && _saveGame->SaveGameData() != nullptr) {
    SetLastLoadedLevel(index);
  }
}

void Globals::SetLevelSourceToLoad(const LevelSource& source) {
  if (source.Generated()) {
    _levelSource = source;
  } else {
    SetLevelIndexToLoad(source.number);
  }
}

const LevelRecord* Globals::LevelJSON(int index) const {
  if (static_cast<unsigned>(index) >= static_cast<unsigned>(LEVELS_COUNT)) {
    Engine::Log::Error("Level index " + std::to_string(index) + " is out of range.");
    return nullptr;
  }
  const LevelRecord* level = _levelsJSON.Level(index);
  if (!level) {
    const std::string& why = _levelsJSON.Ok() ? _levelsJSON.LevelError(index) : _levelsJSON.Error();
    Engine::Log::Error("Level " + std::to_string(index) + " cannot be loaded: " + why);
  }
  return level;
}

LevelSave* Globals::GetLevelStats(int index) const {
  // Unsigned, so a negative index is refused too instead of reading before the array.
  if (static_cast<unsigned>(index) >= static_cast<unsigned>(LEVELS_COUNT)) {
    Engine::Log::Warning("Level index " + std::to_string(index) + " is higher than number of levels");
    return nullptr;
  }
  auto& entry = Record().levelSave[static_cast<std::size_t>(index)];
  return entry ? &*entry : nullptr;
}

AchievementSave* Globals::GetAchievementStats(int index) const {
  auto& entry = Record().achievementStats.at(static_cast<std::size_t>(index));
  return entry ? &*entry : nullptr;
}
