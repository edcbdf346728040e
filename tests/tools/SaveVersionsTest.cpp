// The crash test's versions must tell every record apart: if a torn or fresh record passed
// for a version, the kill test would pass whatever the save did.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "progress/SaveGameStream.h"
#include "tools/savekill/SaveVersions.h"

namespace {

using SaveVersions::Version;
using SaveVersions::VersionOf;

TEST(SaveVersions, EachVersionReadsBackFromTheFileAsItself) {
  // The numbers include 0, neighbours and values on both sides of the last level index, 62, so a
  // version that wraps or repeats there would show.
  for (const int n : {0, 1, 2, 62, 63, 1000, 123456}) {
    const auto loaded = SaveGameStream::Deserialise(SaveGameStream::Serialise(Version(n)));
    // The test must stop here on failure, because the next line dereferences the data.
    ASSERT_TRUE(loaded.data) << loaded.error;
    EXPECT_EQ(VersionOf(*loaded.data), n);
  }
}

TEST(SaveVersions, AFreshRecordOrOneChangedFieldIsNoVersion) {
  SaveGameData fresh;
  // Filling in the levels and achievements makes them present with default values, so the record
  // has to be refused for what it contains and not for missing entries.
  for (auto& level : fresh.levelSave) {
    level.emplace();
  }
  for (auto& achievement : fresh.achievementStats) {
    achievement.emplace();
  }
  EXPECT_FALSE(VersionOf(fresh));
  // The entries dereference levels and achievements directly, so they rely on Version having
  // filled them in.
  const std::pair<std::string, std::function<void(SaveGameData&)>> changes[] = {
      {"version", [](SaveGameData& r) { r.version = 2.0f; }},
      {"music", [](SaveGameData& r) { r.musicOn = !r.musicOn; }},
      {"sound", [](SaveGameData& r) { r.soundOn = !r.soundOn; }},
      {"ads", [](SaveGameData& r) { r.adsRemoved = !r.adsRemoved; }},
      {"last level", [](SaveGameData& r) { r.lastLoadedLevel += 1; }},
      {"first level's stars", [](SaveGameData& r) { r.levelSave[0]->stars += 1; }},
      {"last level's stars", [](SaveGameData& r) { r.levelSave[62]->stars = 4; }},
      {"a level left absent", [](SaveGameData& r) { r.levelSave[30].reset(); }},
      {"an achievement's flag", [](SaveGameData& r) { r.achievementStats[5]->unlocked ^= true; }},
      {"the last achievement's value", [](SaveGameData& r) { r.achievementStats[23]->value += 0.5f; }},
      {"the mask of the next version", [](SaveGameData& r) { r.tutorialMask += 1; }},
  };
  for (const auto& [what, change] : changes) {
    // A new record for each change keeps faults from adding up, so each refusal is owed to one
    // field alone.
    SaveGameData record = Version(41);
    change(record);
    EXPECT_FALSE(VersionOf(record)) << what;
  }
}

}  // namespace
