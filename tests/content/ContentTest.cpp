// Checks the shipped content sources against what the game's code asks of them: every
// controller and template parses, every sprite they name has an SVG, every state the pieces
// and particles play exists, the one-shot clips call the piece back, and every animated part
// exists in the templates that play the controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/content/ContentSources.h"

namespace {

using ContentSources::kContent;
using ContentSources::ReadJson;

namespace fs = std::filesystem;
using nlohmann::json;

// The key is the file name without its extension, so "fruit.json" is found as "fruit". Only the
// folder itself is read, not its subfolders. A document that does not parse still gets an entry,
// holding a discarded value, so that the tests can report it by name.
std::map<std::string, json> ReadFolder(const fs::path& folder) {
  std::map<std::string, json> documents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".json") {
      documents[entry.path().stem().string()] = ReadJson(entry.path());
    }
  }
  return documents;
}

// A member that holds an array, or an empty array; a reference, so pointers into it stay valid.
const json& ArrayMember(const json& object, const char* key) {
  // Static, because the function returns a reference and a local array would be gone by the time
  // the caller loops over it.
  static const json empty = json::array();
  const auto found = object.find(key);
  return found != object.end() && found->is_array() ? *found : empty;
}

// The folder is read on the first call and kept for the whole run, so all tests here share one
// copy and references into it stay valid.
const std::map<std::string, json>& Controllers() {
  static const auto controllers = ReadFolder(kContent / "anim");
  return controllers;
}

// Kept for the whole run like the controllers. CollectObjects and FindComponent return pointers
// into these documents, so they must not be replaced by a temporary copy.
const std::map<std::string, json>& Templates() {
  static const auto templates = ReadFolder(kContent / "prefabs");
  return templates;
}

// Every object of a template tree, keyed by its path below the root ("" for the root).
void CollectObjects(const json& object, const std::string& path, std::map<std::string, const json*>& out) {
  // Stores a pointer and no copy, so the template must outlive the map. For a root with a child
  // "Head" that has a child "Leaf", the keys are "", "Head" and "Head/Leaf". Objects with equal
  // paths share one entry, and the one visited last stays in it.
  out[path] = &object;
  for (const auto& child : ArrayMember(object, "children")) {
    const std::string name = child.value("name", "");
    CollectObjects(child, path.empty() ? name : path + "/" + name, out);
  }
}

// Gives the first component of the type, or nullptr when there is none or the object has no
// component list at all. It looks at this object only, not at its children.
const json* FindComponent(const json& object, const std::string& type) {
  for (const auto& component : ArrayMember(object, "components")) {
    if (component.value("type", "") == type) return &component;
  }
  return nullptr;
}

TEST(ContentControllers, EveryControllerParsesAndIsWellFormed) {
  // With no controllers the loop below would check nothing and the test would pass.
  ASSERT_FALSE(Controllers().empty());
  const std::set<std::string> properties = {"position", "scale", "rotation", "opacity", "sprite", "active"};
  for (const auto& [name, controller] : Controllers()) {
    SCOPED_TRACE("controller " + name);
    ASSERT_TRUE(controller.is_object()) << "does not parse";
    ASSERT_TRUE(controller.contains("states") && controller["states"].is_object());
    ASSERT_TRUE(controller["states"].contains(controller.value("default", ""))) << "default state missing";
    for (const auto& [stateName, state] : controller["states"].items()) {
      SCOPED_TRACE("state " + stateName);
      // A missing length reads as -1.0 and so fails the next check, the same as a length of zero.
      const double length = state.value("length", -1.0);
      EXPECT_GT(length, 0.0);
      EXPECT_TRUE(state.contains("loop") && state["loop"].is_boolean());
      for (const auto& track : ArrayMember(state, "tracks")) {
        const std::string property = track.value("property", "");
        EXPECT_TRUE(properties.count(property)) << "unknown property " << property;
        EXPECT_TRUE(track.contains("path") && track["path"].is_string());
        const auto& keys = ArrayMember(track, "keys");
        ASSERT_FALSE(keys.empty()) << track.dump();
        // Starting below zero lets the first key stand at time 0. The comparison is strict, so
        // keys at 0, 0.5 and 0.5 fail at the third one.
        double previous = -1.0;
        for (const auto& key : keys) {
          // An assertion and not an expectation, because the lines below read key[0] as a number
          // and take key[1] without asking again.
          ASSERT_TRUE(key.is_array() && key.size() == 2 && key[0].is_number()) << track.dump();
          const double time = key[0].get<double>();
          EXPECT_GT(time, previous) << "key times must ascend: " << track.dump();
          // A key may stand exactly at the clip's end; the small margin absorbs the rounding of
          // decimal times.
          EXPECT_LE(time, length + 1e-6) << track.dump();
          previous = time;
          const json& value = key[1];
          // The property decides the kind of value: a pair for position and scale, a string for
          // sprite, a boolean for active. The last branch takes rotation and opacity as plain
          // numbers, and also a property that has already been reported as unknown.
          if (property == "position" || property == "scale") {
            EXPECT_TRUE(value.is_array() && value.size() == 2) << track.dump();
          } else if (property == "sprite") {
            EXPECT_TRUE(value.is_string()) << track.dump();
          } else if (property == "active") {
            EXPECT_TRUE(value.is_boolean()) << track.dump();
          } else {
            EXPECT_TRUE(value.is_number()) << track.dump();
          }
        }
      }
      for (const auto& event : ArrayMember(state, "events")) {
        EXPECT_TRUE(event.contains("method") && event["method"].is_string());
        // The two defaults differ on purpose of the count: a missing time fails here as -1.0 and
        // passes the next line as 0.0, so it is reported once.
        EXPECT_GE(event.value("time", -1.0), 0.0);
        EXPECT_LE(event.value("time", 0.0), length + 1e-6);
      }
    }
  }
}

TEST(ContentControllers, StatesThePiecesAndParticlesPlayExist) {
  const std::vector<std::string> heads = {"HeadRight", "HeadLeft", "HeadUp", "HeadDown"};
  struct Case {
    std::string controller;
    std::vector<std::string> states;
  };
  // The three pieces must come first and the particles last, because the loop below adds the head
  // states by index.
  std::vector<Case> cases = {
      {"fruit", {"Start", "Idle", "FadeOut", "Blink", "Jump", "Spy", "Crazy"}},
      {"hedgehog", {"Start", "Idle", "FadeOut", "HitRight", "HitLeft", "HitUp", "HitDown", "Sleep"}},
      {"anteater", {"Start", "Idle", "Idle0", "Idle1", "Idle2", "Idle3", "FadeOut", "Blink0", "Blink2", "Blink3"}},
      {"particles", {"Heart", "Fight", "MudOverlay", "MudParticle0", "MudParticle1", "MudParticle2", "TongueHit",
                     "Smoke", "Light0", "Light1", "Light2", "Light3", "Light4", "Light5", "Skyscraper"}},
  };
  // Indices 0 to 2 are the fruit, the hedgehog and the anteater, which all need the four head
  // turns. Index 3, the particles, is left out. A new case put in front of the pieces would shift
  // this.
  for (int piece = 0; piece < 3; ++piece) {
    cases[piece].states.insert(cases[piece].states.end(), heads.begin(), heads.end());
  }
  for (const auto& test : cases) {
    SCOPED_TRACE("controller " + test.controller);
    const auto found = Controllers().find(test.controller);
    // Stops before found is dereferenced in the loop below.
    ASSERT_NE(found, Controllers().end());
    for (const auto& state : test.states) {
      EXPECT_TRUE(found->second["states"].contains(state)) << "missing state " << state;
    }
  }
}

TEST(ContentControllers, OneShotClipsOfThePiecesCallThePieceBackAtTheirEnd) {
  // The rest states loop; FadeOut ends with the piece's removal; every other clip must return the
  // piece to rest, or it would freeze in its last pose and never idle again.
  const std::set<std::string> noCallback = {"FadeOut"};
  for (const std::string controllerName : {"fruit", "hedgehog", "anteater"}) {
    SCOPED_TRACE("controller " + controllerName);
    const auto found = Controllers().find(controllerName);
    ASSERT_NE(found, Controllers().end());
    for (const auto& [stateName, state] : found->second["states"].items()) {
      // A state without a "loop" member counts as a one-shot clip here and must call back as well.
      if (state.value("loop", false) || noCallback.count(stateName)) continue;
      SCOPED_TRACE("state " + stateName);
      const auto& events = ArrayMember(state, "events");
      // The callback has to come at the end of the clip, not just somewhere in it. In a clip of
      // length 0.5 an event at 0.5 passes, while one at 0.4 does not count. An event without a
      // time is taken to be at 0.
      const bool callsBack = std::any_of(events.begin(), events.end(), [&](const json& event) {
        return event.value("method", "") == "OnAnimationFinished" &&
               event.value("time", 0.0) >= state.value("length", 0.0) - 1e-6;
      });
      EXPECT_TRUE(callsBack) << "no OnAnimationFinished at the clip's end";
    }
  }
}

TEST(ContentTemplates, EveryTemplateParsesIntoNamedObjects) {
  ASSERT_FALSE(Templates().empty());
  for (const auto& [file, root] : Templates()) {
    SCOPED_TRACE("template " + file);
    ASSERT_TRUE(root.is_object()) << "does not parse";
    // Collecting the whole tree first makes the checks below cover the nested objects too, not
    // only the root.
    std::map<std::string, const json*> objects;
    CollectObjects(root, "", objects);
    for (const auto& [path, object] : objects) {
      EXPECT_TRUE(object->contains("name") && (*object)["name"].is_string()) << "object " << path;
      for (const auto& component : ArrayMember(*object, "components")) {
        EXPECT_TRUE(component.contains("type") && component["type"].is_string()) << "object " << path;
      }
    }
  }
}

TEST(ContentSprites, EverySpriteAControllerOrTemplateNamesHasASource) {
  for (const auto& [name, controller] : Controllers()) {
    for (const auto& [stateName, state] : controller["states"].items()) {
      for (const auto& track : ArrayMember(state, "tracks")) {
        // Only sprite tracks hold picture names; the keys of the other tracks are numbers, pairs
        // or booleans, and reading those as strings would throw.
        if (track.value("property", "") != "sprite") continue;
        for (const auto& key : track["keys"]) {
          const std::string sprite = key[1].get<std::string>();
          // A name with the {skin} placeholder is a pattern and not the name of one picture, so
          // there is no single file to look for.
          if (sprite.find("{skin}") != std::string::npos) continue;
          EXPECT_TRUE(ContentSources::HasPicture(sprite)) << name << "." << stateName << " names " << sprite;
        }
      }
    }
  }
  for (const auto& [file, root] : Templates()) {
    std::map<std::string, const json*> objects;
    CollectObjects(root, "", objects);
    for (const auto& [path, object] : objects) {
      // Both component types name their picture by the same "sprite" member. At most one component
      // of each type is looked at per object, the first one.
      for (const char* type : {"SpriteRenderer", "Image"}) {
        const json* component = FindComponent(*object, type);
        // A component may leave its sprite out; that is not an error here.
        if (component == nullptr || !component->contains("sprite")) continue;
        const std::string sprite = (*component)["sprite"].get<std::string>();
        EXPECT_TRUE(ContentSources::HasPicture(sprite)) << file << " object '" << path << "' names " << sprite;
      }
    }
  }
}

TEST(ContentSprites, EveryMetaFileParsesWithPivotsInsideTheSprite) {
  // Searches all levels below the art folder, since a meta.json describes the pictures that lie
  // next to it.
  for (const auto& entry : fs::recursive_directory_iterator(kContent / "art")) {
    if (entry.path().filename() != "meta.json") continue;
    SCOPED_TRACE(entry.path().string());
    const json meta = ReadJson(entry.path());
    ASSERT_TRUE(meta.is_object()) << "does not parse";
    // Gathers the pivot of the folder and those of single sprites, so that one loop below checks
    // them all by the same rule.
    std::vector<json> pivots;
    if (meta.contains("pivot")) pivots.push_back(meta["pivot"]);
    // A named object, so that the reference below can bind to either side of the choice without
    // copying and the loop simply runs zero times when there is no "sprites" member.
    static const json noSprites = json::object();
    const json& sprites = meta.contains("sprites") ? meta["sprites"] : noSprites;
    for (const auto& [sprite, settings] : sprites.items()) {
      // The picture is looked up beside the meta file, and only an SVG counts here, whereas
      // HasPicture also accepts a JPG.
      EXPECT_TRUE(fs::exists(entry.path().parent_path() / (sprite + ".svg"))) << "no picture for " << sprite;
      if (settings.contains("pivot")) pivots.push_back(settings["pivot"]);
    }
    for (const auto& pivot : pivots) {
      ASSERT_TRUE(pivot.is_array() && pivot.size() == 2) << pivot.dump();
      for (const auto& coordinate : pivot) {
        // Pivots are fractions of the sprite's size with both edges allowed: [0.5, 0] passes, and
        // [0.5, 1.2] fails at its second coordinate.
        EXPECT_GE(coordinate.get<double>(), 0.0);
        EXPECT_LE(coordinate.get<double>(), 1.0);
      }
    }
  }
}

TEST(ContentTemplates, AnimatedPartsExistInEveryTemplateThatPlaysTheController) {
  for (const auto& [file, root] : Templates()) {
    std::map<std::string, const json*> objects;
    CollectObjects(root, "", objects);
    // Only an Animator on the root is considered. Track paths are looked up from the root, which
    // matches the keys CollectObjects makes.
    const json* animator = FindComponent(root, "Animator");
    if (animator == nullptr) continue;
    const std::string controllerName = animator->value("controller", "");
    SCOPED_TRACE("template " + file + " with controller " + controllerName);
    const auto controller = Controllers().find(controllerName);
    ASSERT_NE(controller, Controllers().end());
    // The start state is optional in a template, but when one is named the controller must have
    // it.
    if (animator->contains("state")) {
      EXPECT_TRUE(controller->second["states"].contains((*animator)["state"].get<std::string>()));
    }
    for (const auto& [stateName, state] : controller->second["states"].items()) {
      for (const auto& track : ArrayMember(state, "tracks")) {
        // A missing or empty path means the root itself, which CollectObjects stores under the
        // empty key. A track for "Head/Leaf" needs a Leaf inside Head, not a Leaf somewhere else
        // in the tree.
        const std::string path = track.value("path", "");
        const auto object = objects.find(path);
        ASSERT_NE(object, objects.end()) << stateName << " animates missing part '" << path << "'";
        const std::string property = track.value("property", "");
        // These two properties need something drawn on the very object the track names; a renderer
        // on its child does not count. Position, scale, rotation and active work on an object that
        // draws nothing, so for them its existence is enough.
        if (property == "sprite" || property == "opacity") {
          EXPECT_NE(FindComponent(*object->second, "SpriteRenderer"), nullptr)
              << stateName << " sets the " << property << " of '" << path << "', which draws nothing";
        }
      }
    }
  }
}

TEST(ContentTemplates, CharactersCarryWhatThePiecesNeed) {
  const std::vector<std::string> characters = {"Fruit0", "Fruit1", "Fruit2", "Fruit3", "Fruit4",
                                               "Fruit5", "Fruit6", "Fruit7", "Hedgehog", "Anteater"};
  for (const auto& name : characters) {
    SCOPED_TRACE("template " + name);
    const auto found = Templates().find(name);
    ASSERT_NE(found, Templates().end());
    // All three must sit on the template's root, because FindComponent does not go down into the
    // children.
    for (const char* type : {"DynamicItem", "SortingGroup", "Animator"}) {
      EXPECT_NE(FindComponent(found->second, type), nullptr) << "no " << type;
    }
  }
  const json& anteater = Templates().at("Anteater");
  for (const std::string tongue : {"TongueRight", "TongueUp", "TongueLeft", "TongueDown"}) {
    SCOPED_TRACE(tongue);
    const auto& children = ArrayMember(anteater, "children");
    // Searches the direct children only, so a tongue moved below another part is reported as
    // missing.
    const auto child = std::find_if(children.begin(), children.end(),
                                    [&](const json& object) { return object.value("name", "") == tongue; });
    ASSERT_NE(child, children.end()) << "the anteater needs a direct child " << tongue;
    EXPECT_NE(FindComponent(*child, "SpriteRenderer"), nullptr);
    // A missing "active" reads as true and fails, so each tongue has to be switched off explicitly
    // in the template.
    EXPECT_FALSE(child->value("active", true)) << "a tongue shows only while it licks";
  }
  const auto particle = Templates().find("Sprite Particle");
  ASSERT_NE(particle, Templates().end());
  for (const char* type : {"SpriteRenderer", "Animator", "SpriteParticle"}) {
    EXPECT_NE(FindComponent(particle->second, type), nullptr) << "the particle template has no " << type;
  }
}

}  // namespace
