// The saved state of one achievement and of the property with the same id.
#pragma once

struct AchievementSave {
  bool unlocked = false;
  float value = 0.0f;
};
