// The levels made for play beyond the shipped 63: one puzzle a day, the same for every player
// that day, and an endless road of slowly harder ones. Each is proven by the solver (its
// minimum and one shortest solution are in the record) and dressed with its world's scenery.
// The same day or number gives the same level, byte for byte, on every platform and build.
#pragma once

#include <optional>

#include "core/LevelRecord.h"
#include "core/generator/CalendarDay.h"

struct ProvenLevel {
  LevelRecord record;
  int world = 0;
  int difficulty = 0;  // 0 gentlest .. 6 hardest
};

namespace ProvenLevels {

constexpr int DIFFICULTIES = 7;
// The endless road is numbered from 1.
constexpr int FIRST_ENDLESS = 1;

// Gentle on Monday, hardest on Sunday; the world follows the day.
ProvenLevel Daily(const CalendarDay& day);
// Number FIRST_ENDLESS and up; nothing for a number below it.
std::optional<ProvenLevel> Endless(int number);
// The level for a difficulty, world and seed: what Daily and Endless are made of.
ProvenLevel Make(int difficulty, int world, std::uint64_t seed);

}  // namespace ProvenLevels
