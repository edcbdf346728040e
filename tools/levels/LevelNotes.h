// Faults of a level's data that the game does not check but that make it look wrong: a
// tile whose piece does not agree with its top code.
#pragma once

#include <string>
#include <vector>

#include "core/LevelRecord.h"

std::vector<std::string> PieceMismatches(const LevelRecord& level);
