// The names the game screen, the menus and the scenery look content up by: templates they
// instantiate, children they find in them, the sound ids in order, the music, the background
// pictures loaded as bytes and the achievement definitions. A renamed child or file breaks a
// screen without any error of its own, so each is listed here once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/content/ContentSources.h"

namespace {

using ContentSources::HasPicture;
using ContentSources::kContent;
using ContentSources::ReadJson;
using ContentSources::Template;

namespace fs = std::filesystem;
using nlohmann::json;

// The result points into object, so the document must be kept in a variable while it is used. A
// document that did not parse has no "components" and gives nullptr.
const json* Component(const json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const auto& component : object["components"]) {
    if (component.value("type", "") == type) return &component;
  }
  return nullptr;
}

// The object at a "/"-separated path below object ("" is the object itself), or nullptr.
const json* Find(const json& object, const std::string& path) {
  if (path.empty()) return &object;
  // For "Stars/Star0" the name is "Stars" and the rest, "Star0", is searched inside that child.
  // Without a slash, find gives npos, substr takes the whole string as the name, and the child
  // found is the result.
  const auto slash = path.find('/');
  const std::string name = path.substr(0, slash);
  if (!object.contains("children")) return nullptr;
  for (const auto& child : object["children"]) {
    // The first child of that name decides. When the rest of the path is not below it, the result
    // is nullptr, even if a later sibling has the same name and the part.
    if (child.value("name", "") == name) {
      return slash == std::string::npos ? &child : Find(child, path.substr(slash + 1));
    }
  }
  return nullptr;
}

TEST(ContentLookups, PartsTheScreensFindByNameExist) {
  struct Part {
    std::string templateName;
    std::string path;
    std::string component;  // empty: only the object must exist
  };
  const std::vector<Part> parts = {
      {"Game GUI", "Moves Plate/Moves", "Label"},
      {"Game GUI", "Min Plate/MovesMin", "Label"},
      {"Game GUI", "Pause", "Button"},
      {"Game GUI", "Restart", "Button"},
      {"Black Overlay", "", "CanvasGroup"},
      {"Dialog Win", "Moves", "Label"},
      {"Dialog Win", "MovesMin", "Label"},
      {"Dialog Win", "Star0", "Image"},
      {"Dialog Win", "Star1", "Image"},
      {"Dialog Win", "Star2", "Image"},
      {"Dialog Win", "Levels", "Button"},
      {"Dialog Win", "Replay", "Button"},
      {"Dialog Win", "Next", "Button"},
      {"Dialog Pause", "Sound", "Toggle"},
      {"Dialog Pause", "Music", "Toggle"},
      {"Dialog Pause", "Continue", "Button"},
      {"Dialog Pause", "Replay", "Button"},
      {"Dialog Pause", "Levels", "Button"},
      {"Dialog Congrats", "Text", "Label"},
      {"Dialog Achievement", "Picture", "Image"},
      {"Dialog Achievement", "Text", "Label"},
      {"Dialog Tutorial", "Stage", ""},
      {"Dialog Tutorial", "Text", "Label"},
      {"Tutorial Pages", "", "Animator"},
      {"Menu Panel", "Title Anchor", ""},
      {"Menu Panel", "Play", "Button"},
      {"Menu Panel", "Trophy", "Button"},
      {"Menu Panel", "Info", "Button"},
      {"Menu Panel", "Toggles", "RectTransform"},
      {"Menu Panel", "Toggles/Sound", "Toggle"},
      {"Menu Panel", "Toggles/Music", "Toggle"},
      {"Menu Title", "", "Animator"},
      {"Menu Title", "Title1", ""},
      {"Menu Title", "Title2", ""},
      {"Menu Title", "Head", "RectTransform"},
      {"Menu Title", "Head/Leaf", ""},
      {"Trophy Panel", "Rows", ""},
      {"Trophy Panel", "Back", "Button"},
      {"Achievement Row", "", "AchievementItem"},
      {"Achievement Row", "Picture", "Image"},
      {"Achievement Row", "Text", "Label"},
      {"Info Panel", "", ""},
      {"Levels Panel", "World0", "WorldIcon"},
      {"Levels Panel", "World1", "WorldIcon"},
      {"Levels Panel", "World2", "WorldIcon"},
      {"Levels Panel", "World Name", "Label"},
      {"Levels Panel", "Signs", ""},
      {"Levels Panel", "Back", "Button"},
      {"Level Sign", "", "LevelButton"},
      {"Level Sign", "Number", "Label"},
      {"Level Sign", "Stars/Star0", ""},
      {"Level Sign", "Stars/Star1", ""},
      {"Level Sign", "Stars/Star2", ""},
      {"Sprite Particle", "", "SpriteParticle"},
      {"Sky", "", "Sky"},
      {"Sky", "Sun Rays", "SunRay"},
      {"World2 Waves", "", "Waves"},
      {"Music Player", "", "MusicSource"},
      {"Achievement Defs", "", "AchievementDefs"},
      {"Menu Background", "", "SpriteRenderer"},
  };
  // Each part is checked on its own, so the trace names the template and the path. The first
  // missing template or part ends the test, while a missing component is only noted and the loop
  // goes on.
  for (const auto& part : parts) {
    SCOPED_TRACE(part.templateName + " '" + part.path + "'");
    const json root = Template(part.templateName);
    // A missing file and a broken one both end here, because ReadJson gives a discarded value
    // instead of throwing.
    ASSERT_TRUE(root.is_object()) << "no template";
    const json* object = Find(root, part.path);
    ASSERT_NE(object, nullptr) << "no such part";
    if (!part.component.empty()) {
      EXPECT_NE(Component(*object, part.component), nullptr) << "no " << part.component;
    }
  }
}

TEST(ContentLookups, EveryToggleHidesItsOnPictureWhenOff) {
  // The toggle's own image is the "off" picture; without a check graphic the "on" picture
  // drawn over it would show in both states.
  for (const auto& [templateName, path] : std::vector<std::pair<std::string, std::string>>{
           {"Dialog Pause", "Sound"}, {"Dialog Pause", "Music"}, {"Menu Panel", "Toggles/Sound"},
           {"Menu Panel", "Toggles/Music"}}) {
    SCOPED_TRACE(templateName + " " + path);
    const json root = Template(templateName);
    const json* toggleObject = Find(root, path);
    ASSERT_NE(toggleObject, nullptr);
    const json* toggle = Component(*toggleObject, "Toggle");
    ASSERT_NE(toggle, nullptr);
    // The check graphic is a path below the toggle itself, not below the template's root, so the
    // search further down starts from toggleObject.
    const std::string check = toggle->value("check", "");
    // Needed before Find: an empty path would return the toggle itself, and its own "off" image
    // would then pass for the check graphic.
    ASSERT_FALSE(check.empty()) << "the toggle names no check graphic";
    const json* checkObject = Find(*toggleObject, check);
    ASSERT_NE(checkObject, nullptr) << "no child " << check;
    EXPECT_NE(Component(*checkObject, "Image"), nullptr);
    EXPECT_NE(Component(*toggleObject, "Image"), nullptr) << "no 'off' picture";
  }
}

TEST(ContentLookups, SoundIdsNameTheirClipsInIdOrder) {
  // The position in the list is the id, counted from 0: "menu_click" is 0 and "pair" is 6. A new
  // sound belongs at the end, or the ids after it shift.
  const std::vector<std::string> expected = {"menu_click", "star_pop", "level_end", "moves_tick",
                                             "achievement", "improvement", "pair", "stone_hit",
                                             "fruit_hit", "fight", "whip", "mud_splash"};
  std::ifstream in(kContent / "sound" / "ids.txt");
  std::vector<std::string> ids;
  for (std::string line; std::getline(in, line);) {
    // Blank lines take up no id, so an empty line at the end of the file does no harm.
    if (!line.empty()) ids.push_back(line);
  }
  // Compares the whole lists, so a clip that is missing, added, renamed or moved fails.
  EXPECT_EQ(ids, expected);
  // Goes over the names read from the file, so that an unexpected extra one has its recipe checked
  // too.
  for (const auto& id : ids) {
    EXPECT_TRUE(fs::exists(kContent / "sound" / (id + ".json"))) << "no recipe for " << id;
  }
  for (const char* music : {"Music0", "Music1", "Music2", "MusicMenu"}) {
    EXPECT_TRUE(fs::exists(kContent / "music" / (std::string(music) + ".abc"))) << music;
  }
}

TEST(ContentLookups, BackgroundLoadersNameTheBuiltPictureOfTheirSprite) {
  for (const std::string name : {"World0 Background", "World1 Background", "World2 Background", "Menu Background"}) {
    SCOPED_TRACE(name);
    const json background = Template(name);
    const json* renderer = Component(background, "SpriteRenderer");
    const json* loader = Component(background, "BackgroundLoader");
    // Both components are read through their pointers below, so the test has to stop here when one
    // is missing.
    ASSERT_TRUE(renderer != nullptr && loader != nullptr);
    const std::string sprite = renderer->value("sprite", "");
    EXPECT_TRUE(HasPicture(sprite)) << sprite;
    // The two members must be changed together: a sprite "group/name" needs the loader to name
    // "art/group/name.png". The ending is .png whether the source is an SVG or a JPG, since the
    // loader names the built picture.
    EXPECT_EQ(loader->value("bgName", ""), "art/" + sprite + ".png");
  }
}

TEST(ContentLookups, AchievementDefinitionsNameTheirTextAndPictureInIdOrder) {
  const json defs = Template("Achievement Defs");
  const json* component = Component(defs, "AchievementDefs");
  ASSERT_NE(component, nullptr);
  ASSERT_TRUE(component->contains("achievements"));
  const json& entries = (*component)["achievements"];
  // The count is fixed, so adding an achievement means changing this number as well as its text
  // and picture.
  ASSERT_EQ(entries.size(), 24u);
  const json english = ReadJson(kContent / "text" / "en.json");
  for (std::size_t id = 0; id < entries.size(); ++id) {
    SCOPED_TRACE("achievement " + std::to_string(id));
    const std::string key = entries[id].value("id", "");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the key begins with the prefix.
    EXPECT_EQ(key.rfind("achievement.", 0), 0u) << key;
    EXPECT_TRUE(english.contains(key)) << "no text for " << key;
    // The picture's number is the entry's place in the array: the entry at index 3 must name
    // "achievements/achievement3". Inserting one in the middle therefore means renumbering all the
    // pictures after it.
    EXPECT_EQ(entries[id].value("image", ""), "achievements/achievement" + std::to_string(id));
  }
  // Checked apart from the loop, as no numbered entry may name this picture.
  EXPECT_TRUE(HasPicture("achievements/locked"));
}

TEST(ContentLookups, FixedLabelsNameTextKeysThatExist) {
  const json english = ReadJson(kContent / "text" / "en.json");
  // Counts the labels over all templates; without the final check the test would pass even if no
  // template had a LocalizeText component.
  std::size_t entries = 0;
  for (const auto& file : fs::directory_iterator(kContent / "prefabs")) {
    const json root = ReadJson(file.path());
    // Only the root's component is read. A template that does not parse is passed over here like
    // one without the component.
    const json* localize = root.is_object() ? Component(root, "LocalizeText") : nullptr;
    if (localize == nullptr) continue;
    SCOPED_TRACE(file.path().filename().string());
    for (const auto& entry : localize->value("localize", json::array())) {
      const std::string key = entry.value("key", "");
      const std::string label = entry.value("textComponent", "");
      EXPECT_TRUE(english.contains(key)) << "no text for " << key;
      // The label is a path from the template's root, so renaming or moving a label breaks its
      // entry here.
      const json* object = Find(root, label);
      ASSERT_NE(object, nullptr) << "no part '" << label << "'";
      EXPECT_NE(Component(*object, "Label"), nullptr) << "'" << label << "' is no label";
      ++entries;
    }
  }
  EXPECT_GT(entries, 0u);
}

TEST(ContentLookups, SmokeRisesFromEachHousesFirstChild) {
  // The world effect takes the chimney as the decoration's first child, not by its name.
  for (const std::string house : {"World1 Item 14", "World1 Item 16"}) {
    SCOPED_TRACE(house);
    const json decoration = Template(house);
    // Asserted first because the next line takes element 0, which must not be done on an empty
    // list.
    ASSERT_TRUE(decoration.contains("children") && !decoration["children"].empty());
    // Putting another child in front of the chimney fails here, though nothing was renamed: the
    // order of the children matters.
    EXPECT_EQ(decoration["children"][0].value("name", ""), "Chimney");
  }
}

}  // namespace
