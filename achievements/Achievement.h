// An achievement: earned when every one of its properties is active. Check() reports the
// moment it is earned, once; after that it stays unlocked and Check() says false.
#pragma once

#include <cstdint>
#include <vector>

#include "achievements/AchievementProperty.h"

class Achievement {
 public:
  // The properties are the manager's own objects, shared, so changes made there count here.
  Achievement(std::int32_t id, std::vector<AchievementProperty*> properties);

  std::int32_t Id() const { return _id; }
  bool Unlocked() const { return _unlocked; }
  void SetUnlocked(bool unlocked) { _unlocked = unlocked; }
  std::int32_t TagMask() const { return _propertiesTagMask; }

  bool Check();

 private:
  std::int32_t _id;
  std::vector<AchievementProperty*> _properties;
  std::int32_t _propertiesTagMask = 0;
  bool _unlocked = false;
};
