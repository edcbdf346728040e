/*
 * Gathers the tags of an achievement's properties into one mask and latches the unlocked state on
 * the first check that finds them active.
 */
#include "achievements/Achievement.h"

#include <algorithm>
#include <utility>

Achievement::Achievement(std::int32_t id, std::vector<AchievementProperty*> properties)
    : _id(id), _properties(std::move(properties)) {
  for (const AchievementProperty* property : _properties) {
    _propertiesTagMask |= property->Tag();
  }
}

bool Achievement::Check() {
  if (_unlocked) {
    return false;
  }
  // all_of is true for an empty list, so an achievement without properties would unlock on its
  // first check.
  _unlocked = std::all_of(_properties.begin(), _properties.end(),
                          [](const AchievementProperty* property) { return property->IsActive(); });
  return _unlocked;
}
