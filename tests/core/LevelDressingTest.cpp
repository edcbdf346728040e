// Dressing a board must give the pictures the shipped levels were built with, so a generated
// level looks like a shipped one of its world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/LevelDocument.h"
#include "core/generator/LevelDressing.h"
#include "tests/core/BoardPicture.h"

namespace {

// A path that cannot be opened gives an empty string and no error. The tests notice later: an
// empty scene list fails the count check, and the parsed document is checked with Ok().
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Scene {
  int world;
  std::string preset;
  bool mirrored;
};

// The world and scene line of each level of the drawn source, in order.
std::vector<Scene> ShippedScenes() {
  std::istringstream lines(ReadFile(std::filesystem::path(PAIRADISE_SOURCE_CONTENT_DIR) / ".." / "tools" / "levels" / "levels.txt"));
  std::vector<Scene> scenes;
  // The world carries over from line to line: a scene belongs to the last world line above it, or
  // to world 0 if none came yet.
  int world = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "world") {
      words >> world;
    } else if (keyword == "scene") {
      Scene scene{world, "", false};
      std::string mirror;
      words >> scene.preset >> mirror;
      // A scene line without a third word leaves mirror empty, which reads as not mirrored.
      scene.mirrored = mirror == "mirror";
      scenes.push_back(scene);
    }
  }
  return scenes;
}

TEST(LevelDressing, GivesEveryShippedLevelTheDecorationsItShipsWith) {
  const LevelDocument levels =
      LevelDocument::Parse(ReadFile(std::filesystem::path(PAIRADISE_SOURCE_CONTENT_DIR) / "levels" / "levels.json"));
  ASSERT_TRUE(levels.Ok()) << levels.Error();
  const std::vector<Scene> scenes = ShippedScenes();
  // Scenes and levels are matched by position alone, so the counts must agree before the loop uses
  // one index for both.
  ASSERT_EQ(static_cast<int>(scenes.size()), levels.Count());
  for (int index = 0; index < levels.Count(); ++index) {
    SCOPED_TRACE("level " + std::to_string(index) + ", scene " + scenes[index].preset);
    ASSERT_NE(levels.Level(index), nullptr);
    const LevelRecord& shipped = *levels.Level(index);
    const int preset = LevelDressing::PresetIndex(scenes[index].world, scenes[index].preset);
    // PresetIndex answers -1 for a name the world does not have, which must not reach Dress.
    ASSERT_GE(preset, 0);
    // Dress writes into the record it is given, so it gets a copy and the shipped lists stay as
    // the reference.
    LevelRecord dressed = shipped;
    LevelDressing::Dress(dressed, scenes[index].world, preset, scenes[index].mirrored);
    EXPECT_EQ(dressed.bottomitems, shipped.bottomitems);
    EXPECT_EQ(dressed.freeitems, shipped.freeitems);
  }
}

TEST(LevelDressing, AWorldOrPresetOutOfRangeLaysOnlyWhatTheBoardNeedsOrNothing) {
  LevelRecord level = BoardPicture::Level({"a~ #. a."});
  LevelDressing::Dress(level, 0, 99, false);
  EXPECT_EQ(level.bottomitems, (std::vector<int>{546, 460, 21}));
  EXPECT_EQ(level.freeitems, (std::vector<int>{640, 498, 7}));
  // The level still holds the three bottom and three free items of the first call, so the empty
  // lists also show that Dress replaces what was there instead of adding to it.
  LevelDressing::Dress(level, 3, 0, false);
  EXPECT_TRUE(level.bottomitems.empty());
  EXPECT_TRUE(level.freeitems.empty());
  EXPECT_EQ(LevelDressing::PresetCount(-1), 0);
  EXPECT_EQ(LevelDressing::PresetIndex(1, "grove"), -1);
}

}  // namespace
