/*
 * Builds a save record from a number and recognises such a record again. The tutorial mask carries
 * the number unreduced, so VersionOf can read it back, rebuild the whole record through Version
 * and compare field by field. Both directions share one formula, so a change to Version carries
 * over to the check, but a newly filled field also needs a comparison there.
 */
#include "tools/savekill/SaveVersions.h"

namespace SaveVersions {
namespace {

bool SameLevels(const SaveGameData& a, const SaveGameData& b) {
  for (std::size_t i = 0; i < SaveGameData::LEVELS_COUNT; ++i) {
    // Presence is compared first, so testing a alone is enough before both sides are dereferenced.
    if (a.levelSave[i].has_value() != b.levelSave[i].has_value() ||
        (a.levelSave[i] && a.levelSave[i]->stars != b.levelSave[i]->stars)) {
      return false;
    }
  }
  return true;
}

bool SameAchievements(const SaveGameData& a, const SaveGameData& b) {
  for (std::size_t i = 0; i < SaveGameData::ACHIEVEMENTS_COUNT; ++i) {
    const auto& left = a.achievementStats[i];
    const auto& right = b.achievementStats[i];
    if (left.has_value() != right.has_value() ||
        (left && (left->unlocked != right->unlocked || left->value != right->value))) {
      return false;
    }
  }
  return true;
}

}  // namespace

SaveGameData Version(std::int32_t n) {
  SaveGameData record;
  // Unsigned, so that number * 7 below wraps for large n instead of overflowing a signed integer.
  const auto number = static_cast<std::uint32_t>(n);
  record.tutorialMask = n;
  record.lastLoadedLevel = static_cast<std::int32_t>(number % SaveGameData::LEVELS_COUNT);
  // The three low bits drive the switches, a clear bit meaning true: n = 5 gives music off, sound
  // on, ads not removed.
  record.musicOn = number % 2 == 0;
  record.soundOn = number / 2 % 2 == 0;
  record.adsRemoved = number / 4 % 2 == 0;
  for (std::uint32_t i = 0; i < SaveGameData::LEVELS_COUNT; ++i) {
    // -1..3, every level a different star count from the versions either side.
    record.levelSave[i] = LevelSave{static_cast<std::int32_t>((number + i) % 5) - 1};
  }
  for (std::uint32_t i = 0; i < SaveGameData::ACHIEVEMENTS_COUNT; ++i) {
    // Whole numbers below 2^24, so the float holds them exactly.
    record.achievementStats[i] =
        AchievementSave{(number + i) % 2 == 1, static_cast<float>((number * 7 + i) % 100000)};
  }
  return record;
}

std::optional<std::int32_t> VersionOf(const SaveGameData& record) {
  if (record.tutorialMask < 0) {
    return std::nullopt;
  }
  const SaveGameData expected = Version(record.tutorialMask);
  // Version leaves record.version alone, so this compares it with the default of a new
  // SaveGameData.
  const bool same = record.version == expected.version && record.adsRemoved == expected.adsRemoved &&
                    record.musicOn == expected.musicOn && record.soundOn == expected.soundOn &&
                    record.lastLoadedLevel == expected.lastLoadedLevel && SameLevels(record, expected) &&
                    SameAchievements(record, expected);
  if (!same) {
    return std::nullopt;
  }
  return record.tutorialMask;
}

}  // namespace SaveVersions
