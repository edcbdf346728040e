// The saved progress of one level: -1 locked, 0 unlocked and not yet won, 1..3 best stars.
#pragma once

#include <cstdint>

struct LevelSave {
  std::int32_t stars = -1;
};
