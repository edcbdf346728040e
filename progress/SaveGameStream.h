// The save record as one MS-NRBF stream. Serialise writes the records in the order the
// game has always written them, with .NET's numbering (root 1, library 2, then objects in
// the order they are met); Deserialise accepts any valid stream of a SaveGameData record.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "progress/SaveGameData.h"

namespace SaveGameStream {

// Names the library of the three classes; readers take classes by name and ignore it.
inline constexpr std::string_view LIBRARY_NAME = "Pairadise, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<std::uint8_t> Serialise(const SaveGameData& data);

struct Loaded {
  std::unique_ptr<SaveGameData> data;  // null when the bytes are not a save record
  std::string error;
  // Entries the stream left absent (or short arrays did not hold), filled with fresh ones.
  std::size_t filledLevels = 0;
  std::size_t filledAchievements = 0;
};

Loaded Deserialise(std::span<const std::uint8_t> bytes);

}  // namespace SaveGameStream
