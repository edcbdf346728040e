/*
 * Turns the template's JSON list into definitions and hands them out by position. Configure
 * appends to the list in file order, and GetDef then reads it by index with a range check.
 */
#include "achievements/AchievementDefs.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

const AchievementDef& AchievementDefs::GetDef(int index) const {
  // Static because a reference to it is returned; a local object would be gone by the time the
  // caller read it.
  static const AchievementDef NONE;
  if (index < 0 || static_cast<std::size_t>(index) >= _achievementDefs.size()) {
    Engine::Log::Error("Achievement definition " + std::to_string(index) + " is out of range.");
    return NONE;
  }
  return _achievementDefs[static_cast<std::size_t>(index)];
}

void AchievementDefs::Configure(const nlohmann::json& json) {
  const auto entries = json.find("achievements");
  if (entries == json.end() || !entries->is_array()) {
    Engine::Log::Error("AchievementDefs on \"" + Object().Name() + "\": no \"achievements\" list.");
    return;
  }
  for (const nlohmann::json& entry : *entries) {
    if (!entry.is_object()) {
      Engine::Log::Error("AchievementDefs on \"" + Object().Name() + "\": an entry is not an object.");
      continue;
    }
    // A missing key gives an empty string, but a key holding another type, such as a number, makes
    // value() throw.
    _achievementDefs.push_back({entry.value("id", std::string()), entry.value("image", std::string())});
  }
}
