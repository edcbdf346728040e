// Faults of a level's data that the game's reader lets through but that make the level wrong:
// a tile whose piece does not agree with its top code. The board plays the top codes while
// the screen shows the pieces, so every command of the tool refuses such a record.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/LevelRecord.h"

std::vector<std::string> PieceMismatches(const LevelRecord& level);
// "level N: " and every mismatch of the record, or empty when it has none.
std::string LevelRefusal(int index, const LevelRecord& level);
// Writes the refusal as the tool's error line; true when the record is refused.
bool ReportRefusal(int index, const LevelRecord& level, std::ostream& err);
