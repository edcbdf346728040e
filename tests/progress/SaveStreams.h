// Save records and hand-built save streams shared by the save tests.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "progress/SaveGameData.h"
#include "progress/SaveGameStream.h"
#include "tests/progress/ByteStream.h"

namespace SaveTest {

// The record a first start builds: level 0 open, the rest locked, nothing earned.
inline std::unique_ptr<SaveGameData> FreshRecord() {
  auto data = std::make_unique<SaveGameData>();
  for (auto& entry : data->levelSave) entry.emplace();
  for (auto& entry : data->achievementStats) entry.emplace();
  data->levelSave[0]->stars = 0;
  return data;
}

// A record with a different value in every field, and floats that only survive bit for bit.
inline std::unique_ptr<SaveGameData> PlayedRecord() {
  auto data = FreshRecord();
  data->version = 2.5f;
  data->adsRemoved = true;
  data->musicOn = false;
  data->soundOn = true;
  data->lastLoadedLevel = 41;
  data->tutorialMask = 0b10110;
  for (std::size_t i = 0; i < data->levelSave.size(); ++i) {
    data->levelSave[i]->stars = static_cast<std::int32_t>(i % 5) - 1;
  }
  const float values[] = {0.1f,
                          -0.0f,
                          1799.9999f,
                          std::numeric_limits<float>::denorm_min(),
                          std::bit_cast<float>(0x7FC12345u),  // a NaN with a payload
                          std::numeric_limits<float>::infinity(),
                          16777217.0f,
                          1.0f / 3.0f};
  for (std::size_t i = 0; i < data->achievementStats.size(); ++i) {
    data->achievementStats[i]->unlocked = i % 3 == 0;
    data->achievementStats[i]->value = values[i % std::size(values)] * static_cast<float>(1 + i / 8);
  }
  return data;
}

inline bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The records of a stream exactly as the game writes them, built field by field.
inline std::vector<std::uint8_t> CanonicalStream(const SaveGameData& data) {
  NrbfTest::ByteStream s;
  s.Header(1).Library(2, SaveGameStream::LIBRARY_NAME);
  s.U8(5).I32(1).Str("SaveGameData").I32(8);
  for (const char* name : {"version", "adsRemoved", "musicOn", "soundOn", "lastLoadedLevel", "tutorialMask",
                           "levelSave", "achievementStats"}) {
    s.Str(name);
  }
  s.Raw({0, 0, 0, 0, 0, 0, 4, 4, 0x0B, 1, 1, 1, 8, 8});
  s.Str("LevelSave[]").I32(2).Str("AchievementSave[]").I32(2).I32(2);
  s.F32(data.version).U8(data.adsRemoved).U8(data.musicOn).U8(data.soundOn);
  s.I32(data.lastLoadedLevel).I32(data.tutorialMask).Reference(3).Reference(4);
  s.U8(7).I32(3).U8(0).I32(1).I32(63).U8(4).Str("LevelSave").I32(2);
  for (int i = 0; i < 63; ++i) s.Reference(5 + i);
  s.U8(7).I32(4).U8(0).I32(1).I32(24).U8(4).Str("AchievementSave").I32(2);
  for (int i = 0; i < 24; ++i) s.Reference(68 + i);
  s.U8(5).I32(5).Str("LevelSave").I32(1).Str("stars").U8(0).U8(8).I32(2).I32(data.levelSave[0]->stars);
  for (int i = 1; i < 63; ++i) s.U8(1).I32(5 + i).I32(5).I32(data.levelSave[static_cast<std::size_t>(i)]->stars);
  s.U8(5).I32(68).Str("AchievementSave").I32(2).Str("unlocked").Str("value").Raw({0, 0, 1, 0x0B}).I32(2);
  s.U8(data.achievementStats[0]->unlocked).F32(data.achievementStats[0]->value);
  for (int i = 1; i < 24; ++i) {
    const AchievementSave& entry = *data.achievementStats[static_cast<std::size_t>(i)];
    s.U8(1).I32(68 + i).I32(68).U8(entry.unlocked).F32(entry.value);
  }
  return s.End().bytes;
}

}  // namespace SaveTest
