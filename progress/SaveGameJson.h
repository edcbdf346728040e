// The save record as one JSON object, for players who back up, inspect or report a save:
// keys are the record's field names in file order, and every float is written in the
// shortest form that reads back to the same 32-bit value. JSON has no NaN or infinity;
// those values are written as null.
#pragma once

#include <string>

#include "progress/SaveGameData.h"

std::string SaveGameToJson(const SaveGameData& data);
