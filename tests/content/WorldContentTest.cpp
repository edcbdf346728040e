// The worlds' templates against what the board, the field and the world effects ask of them
// (the stone at index 0, the floor tiles at 1 to 6 placed by their top-left corner, the
// decorations, the lit houses of world 1), the backgrounds, sky and waves, the achievement
// pictures, and built world and interface pictures that must not be cut off at their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/content/ContentSources.h"

namespace {

using ContentSources::kContent;
using ContentSources::ReadJson;
using ContentSources::Template;

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kBuilt = fs::path(PAIRADISE_BUILT_CONTENT_DIR) / "art";

constexpr int WORLDS = 3;
// Decorations run from here to the last prefab LastItem finds, so a world may grow past index 25
// without a change to these tests.
constexpr int FIRST_DECORATION = 7;
// Mud and the four arrow floors sit at the same indices in every world.
constexpr int MUD = 21;
// Counts up from MUD: 21 is mud, 22 to 25 are the right, up, left and down arrows.
constexpr int LAST_FLOOR = 25;

// Gives names such as "World1 Item 14". LastItem adds ".json" to the same text to find the prefab,
// so the spelling and the spaces must match the files.
std::string Item(int world, int index) { return "World" + std::to_string(world) + " Item " + std::to_string(index); }

// Returns the first component of that type, or null if there is none. The pointer points into the
// object passed in, so callers keep the template in a local variable for as long as they use the
// result.
const json* Component(const json& object, const std::string& type) {
  // The const operator[] may only be used with a key that exists, so the key is checked first.
  if (!object.contains("components")) return nullptr;
  for (const auto& component : object["components"]) {
    if (component.value("type", "") == type) return &component;
  }
  return nullptr;
}

// Looks at direct children only; a grandchild of that name is not found. Like Component, it
// returns a pointer into its argument, or null.
const json* Child(const json& object, const std::string& name) {
  if (!object.contains("children")) return nullptr;
  for (const auto& child : object["children"]) {
    if (child.value("name", "") == name) return &child;
  }
  return nullptr;
}

// The pivot a sprite gets from its group's meta.json, normalised from the bottom-left.
std::array<double, 2> Pivot(const std::string& sprite) {
  // "world1/house_big" splits into the folder world1, whose meta.json is read, and the name
  // house_big, which is looked up in it.
  const auto slash = sprite.find('/');
  const json meta = ReadJson(kContent / "art" / sprite.substr(0, slash) / "meta.json");
  // The centre stands unless the group sets a pivot, and a sprite's own pivot is applied last so
  // that it overrides the group's.
  std::array<double, 2> pivot = {0.5, 0.5};
  if (!meta.is_object()) return pivot;
  if (meta.contains("pivot")) pivot = {meta["pivot"][0].get<double>(), meta["pivot"][1].get<double>()};
  const std::string name = sprite.substr(slash + 1);
  if (meta.contains("sprites") && meta["sprites"].contains(name) && meta["sprites"][name].contains("pivot")) {
    const json& own = meta["sprites"][name]["pivot"];
    pivot = {own[0].get<double>(), own[1].get<double>()};
  }
  return pivot;
}

// Counts up from 1 and stops at the first missing prefab, so files behind a gap are not seen. With
// no item 1 the result is 0; item 0 itself is not looked for.
int LastItem(int world) {
  int index = 0;
  while (fs::exists(kContent / "prefabs" / (Item(world, index + 1) + ".json"))) ++index;
  return index;
}

// A failed ASSERT in the loop ends the whole test, so the worlds after the first one without a
// stone are not reported.
TEST(WorldTemplates, TheStoneIsAPieceWithoutAnimations) {
  for (int world = 0; world < WORLDS; ++world) {
    SCOPED_TRACE(Item(world, 0));
    const json stone = Template(Item(world, 0));
    ASSERT_TRUE(stone.is_object());
    for (const char* type : {"DynamicItem", "SortingGroup", "SpriteRenderer"}) {
      EXPECT_NE(Component(stone, type), nullptr) << "no " << type;
    }
    // A world piece with an animator would be sent idle states it does not have.
    EXPECT_EQ(Component(stone, "Animator"), nullptr);
  }
}

TEST(WorldTemplates, FloorTilesLieOnTheFloorLayerAnchoredAtTheirTopLeftCorner) {
  for (int world = 0; world < WORLDS; ++world) {
    for (int index = 1; index <= 6; ++index) {
      SCOPED_TRACE(Item(world, index));
      const json tile = Template(Item(world, index));
      ASSERT_TRUE(tile.is_object());
      const json* renderer = Component(tile, "SpriteRenderer");
      // Stops here on null because the next lines dereference the renderer.
      ASSERT_NE(renderer, nullptr);
      EXPECT_EQ(renderer->value("layer", ""), "Floor Tiles");
      // The board puts each tile's position on the tile's top-left corner.
      const auto pivot = Pivot(renderer->value("sprite", ""));
      // Pivot counts from the bottom-left, so the top-left corner is x 0, y 1.
      EXPECT_DOUBLE_EQ(pivot[0], 0.0);
      EXPECT_DOUBLE_EQ(pivot[1], 1.0);
    }
  }
}

TEST(WorldTemplates, EveryWorldHasItsDecorationsAndTheSameMudAndArrowFloors) {
  for (int world = 0; world < WORLDS; ++world) {
    // LastItem stops at a gap, so one missing prefab anywhere from 1 to 25 already fails here,
    // before the loops below ask for the floors.
    ASSERT_GE(LastItem(world), LAST_FLOOR) << "world " << world;
    for (int index = FIRST_DECORATION; index <= LastItem(world); ++index) {
      SCOPED_TRACE(Item(world, index));
      const json decoration = Template(Item(world, index));
      ASSERT_TRUE(decoration.is_object());
      EXPECT_NE(Component(decoration, "StaticItem"), nullptr);
      const json* renderer = Component(decoration, "SpriteRenderer");
      ASSERT_NE(renderer, nullptr) << "the field takes every decoration's sprite renderer";
      // The layer is fixed only for 21 to 25; the other decorations may lie on any layer.
      if (index >= MUD && index <= LAST_FLOOR) {
        EXPECT_EQ(renderer->value("layer", ""), "Floor Items");
      }
    }
    // The order must follow the indices: item 23 takes entry 23 - 21 = 2, arrow_up, so in world 2
    // its sprite has to be "world2/arrow_up".
    const std::vector<std::string> floors = {"mud", "arrow_right", "arrow_up", "arrow_left", "arrow_down"};
    for (int index = MUD; index <= LAST_FLOOR; ++index) {
      const json floor = Template(Item(world, index));
      const json* renderer = Component(floor, "SpriteRenderer");
      ASSERT_NE(renderer, nullptr);
      EXPECT_EQ(renderer->value("sprite", ""),
                "world" + std::to_string(world) + "/" + floors[static_cast<std::size_t>(index - MUD)]);
    }
  }
}

TEST(WorldTemplates, OnlyTheHousesAndTheSkyscraperOfWorldOneMakeEffects) {
  // These indices count for world 1 alone. Item 14 of world 0 or 2 must not have the flag set.
  const std::set<int> withEffects = {14, 15, 16};
  for (int world = 0; world < WORLDS; ++world) {
    for (int index = FIRST_DECORATION; index <= LastItem(world); ++index) {
      SCOPED_TRACE(Item(world, index));
      const json decoration = Template(Item(world, index));
      const json* item = Component(decoration, "StaticItem");
      ASSERT_NE(item, nullptr);
      const bool expected = world == 1 && withEffects.count(index) > 0;
      // A template that leaves the flag out reads as false, so only items with effects need to
      // write it.
      EXPECT_EQ(item->value("hasParticles", false), expected);
    }
  }
  // Item 15 makes effects too but is not asked for a chimney.
  for (int house : {14, 16}) {
    SCOPED_TRACE(Item(1, house));
    const json decoration = Template(Item(1, house));
    const json* chimney = Child(decoration, "Chimney");
    ASSERT_NE(chimney, nullptr) << "smoke rises from the first child";
    // The smoke starts above the house's foot, at the chimney's top.
    EXPECT_GT((*chimney)["position"][1].get<double>(), 1.0);
  }
}

TEST(WorldTemplates, HouseLightsShareTheirHousesCanvas) {
  // A light particle is emitted at the house's position, so its picture lines up with the
  // windows only when it has the same size and pivot as the house.
  const std::vector<std::pair<std::string, std::vector<std::string>>> houses = {
      {"world1/house_big", {"world1/house_big_light0", "world1/house_big_light1", "world1/house_big_light2",
                            "world1/house_big_light3"}},
      {"world1/house_small", {"world1/house_small_light0", "world1/house_small_light1"}},
      {"world1/skyscraper", {"world1/skyscraper_flash"}}};
  for (const auto& [house, lights] : houses) {
    for (const auto& light : lights) {
      SCOPED_TRACE(light);
      std::string error;
      // Compared exactly, without a tolerance. Each picture takes its own pivot from meta.json if
      // it has one, so moving a house's pivot means moving those of its lights as well.
      EXPECT_EQ(Pivot(light), Pivot(house));
      const auto housePicture = Engine::Texture::LoadFile((kBuilt / (house + ".png")).string(), error);
      const auto lightPicture = Engine::Texture::LoadFile((kBuilt / (light + ".png")).string(), error);
      // Both pictures must have loaded before their sizes are read through the pointers.
      ASSERT_TRUE(housePicture && lightPicture) << error;
      EXPECT_EQ(housePicture->Width(), lightPicture->Width());
      EXPECT_EQ(housePicture->Height(), lightPicture->Height());
    }
  }
}

TEST(WorldScenery, BackgroundsSkyAndWavesHaveTheirParts) {
  for (int world = 0; world < WORLDS; ++world) {
    const json background = Template("World" + std::to_string(world) + " Background");
    const json* renderer = Component(background, "SpriteRenderer");
    ASSERT_NE(renderer, nullptr) << "world " << world;
    // The sprite carries the world's number, so a background copied from another world fails here.
    EXPECT_EQ(renderer->value("sprite", ""), "backgrounds/world" + std::to_string(world));
  }
  const json sky = Template("Sky");
  ASSERT_NE(Component(sky, "Sky"), nullptr);
  for (const char* cloud : {"Cloud0", "Cloud1"}) {
    EXPECT_NE(Child(sky, cloud), nullptr) << cloud;
  }
  const json* rays = Child(sky, "Sun Rays");
  ASSERT_NE(rays, nullptr);
  // Only the number of rays is checked, not their names; the clouds above are looked up by name.
  EXPECT_EQ((*rays)["children"].size(), 4u);
  const json waves = Template("World2 Waves");
  ASSERT_NE(Component(waves, "Waves"), nullptr);
  ASSERT_EQ(waves["children"].size(), 4u);
  // Each of the four needs its own Wave component besides the Waves component on the parent.
  for (const auto& wave : waves["children"]) {
    EXPECT_NE(Component(wave, "Wave"), nullptr);
    ASSERT_TRUE(wave.contains("children") && !wave["children"].empty()) << "a wave without foam shows nothing";
  }
}

TEST(InterfacePictures, EveryAchievementHasAPictureAndThereIsALockedOne) {
  // Ids run from 0 to 23 without gaps, so a new achievement needs both a picture and a higher
  // limit here. The drawn SVG is looked for, not the built PNG.
  for (int id = 0; id < 24; ++id) {
    EXPECT_TRUE(fs::exists(kContent / "art" / "achievements" / ("achievement" + std::to_string(id) + ".svg"))) << id;
  }
  EXPECT_TRUE(fs::exists(kContent / "art" / "achievements" / "locked.svg"));
}

TEST(InterfacePictures, DecorationsAndInterfaceAreNotCutOffAtTheirCanvasEdge) {
  // Floor tiles, glows, the overlay and the sun rays (which hang from the top edge) fill their
  // canvas by design.
  const auto fillsItsCanvas = [](const std::string& group, const std::string& name) {
    // rfind with position 0 matches only at the start, so "tile3" is skipped but "reptile" is not.
    // "_light" counts anywhere in the name and in any group, while black, tut_tongue and the sun
    // rays are skipped only in their own group.
    return name.rfind("tile", 0) == 0 || name.find("_light") != std::string::npos || name == "skyscraper_flash" ||
           (group == "ui" && (name == "black" || name == "tut_tongue")) || (group == "sky" && name.rfind("sunray", 0) == 0);
  };
  // Counts the pictures really measured. Without it, empty folders or a skip rule that matches
  // everything would let the test pass having looked at nothing.
  std::size_t checked = 0;
  for (const std::string group : {"world0", "world1", "world2", "ui", "achievements", "icon", "sky", "waves"}) {
    for (const auto& entry : fs::directory_iterator(kBuilt / group)) {
      if (entry.path().extension() != ".png") continue;
      const std::string name = entry.path().stem().string();
      if (fillsItsCanvas(group, name)) continue;
      std::string error;
      const auto picture = Engine::Texture::LoadFile(entry.path().string(), error);
      ASSERT_TRUE(picture) << group << "/" << name << ": " << error;
      const int w = picture->Width();
      const int h = picture->Height();
      // One maximum covers all four edges, so a failure names the picture but not the side.
      std::uint32_t edge = 0;
      for (int x = 0; x < w; ++x) edge = std::max({edge, picture->PixelAt(x, 0) >> 24, picture->PixelAt(x, h - 1) >> 24});
      for (int y = 0; y < h; ++y) edge = std::max({edge, picture->PixelAt(0, y) >> 24, picture->PixelAt(w - 1, y) >> 24});
      // Alpha goes up to 255, so a faint rim is allowed: 40 passes and 41 fails.
      EXPECT_LE(edge, 40u) << group << "/" << name << " is cut off at an edge";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
