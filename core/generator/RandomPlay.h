// How often random swipes win a level: a good puzzle is rarely won by chance.
#pragma once

#include <cstdint>

#include "core/LevelRecord.h"

namespace RandomPlay {

// Of games random sequences of length swipes each, how many win; the swipes come from seed,
// so the count is the same on every run.
int Wins(const LevelRecord& level, int games, int length, std::uint64_t seed);

}  // namespace RandomPlay
