// The game's own content files load without a single error or warning: animation
// controllers, text tables and templates (as data; their game components are checked where
// the game registers them).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"

namespace {

namespace Resources = Engine::Resources;

// Controllers are fetched by bare name, so "anim/Door.json" becomes "Door".
std::string Stem(const std::string& name) { return std::filesystem::path(name).stem().string(); }

// Points the engine at the source content and turns whatever the host logged into test failures,
// so a test here can fail without a failed expectation of its own.
class ContentFiles : public ::testing::Test {
 protected:
  ContentFiles() { Resources::SetContentDirectory(PAIRADISE_SOURCE_CONTENT_DIR); }
  ~ContentFiles() override {
    // The host is a member and outlives this body, so its log can still be read. A line of any
    // level counts as a failure.
    for (const Engine::LogLine& line : host.LogLines()) {
      ADD_FAILURE() << Engine::Log::LevelName(line.level) << ": " << line.text;
    }
  }

  Engine::HeadlessHost host;
};

TEST_F(ContentFiles, AnimationControllersLoadCleanly) {
  for (const std::string& file : Resources::List("anim", ".json")) {
    SCOPED_TRACE(file);
    const auto controller = Engine::AnimationController::Get(Stem(file));
    // Must stop the test on a null controller, because the next line dereferences it.
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->StateNames().empty());
  }
}

TEST_F(ContentFiles, EveryLanguageLoadsAndUsesOnlyEnglishKeys) {
  // The chosen language is shared state: reset here to start from a known one, and again at the
  // end because the loop leaves its last language selected.
  Engine::Localization::Reset();
  // With exceptions switched off, malformed JSON comes back as a discarded value. That is not an
  // object, so the assertion below ends the test.
  const auto english = nlohmann::json::parse(Resources::Text("text/en.json").value_or("{}"), nullptr, false);
  ASSERT_TRUE(english.is_object());
  for (const std::string& code : Engine::Localization::Languages()) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(Engine::Localization::SetLanguage(code));
    const auto table = nlohmann::json::parse(Resources::Text("text/" + code + ".json").value_or("{}"), nullptr, false);
    // Checked in one direction: a key without an English entry fails, while an English key that a
    // translation lacks does not.
    for (const auto& entry : table.items()) {
      EXPECT_TRUE(english.contains(entry.key())) << "\"" << entry.key() << "\" has no English text";
    }
  }
  Engine::Localization::Reset();
}

// Animators in templates name controllers and states that exist.
void CheckAnimators(const nlohmann::json& object, const std::string& file) {
  // An object without components yields an empty array, so the loop simply does nothing.
  for (const auto& component : object.value("components", nlohmann::json::array())) {
    if (component.value("type", "") != "Animator") {
      continue;
    }
    const auto controller = Engine::AnimationController::Get(component.value("controller", ""));
    EXPECT_TRUE(controller) << file << ": an Animator names no controller that exists";
    const std::string state = component.value("state", "");
    // The expectation above does not stop the function, so a null controller has to be skipped
    // here. An Animator that names no state is accepted.
    if (controller && !state.empty()) {
      EXPECT_TRUE(controller->Find(state)) << file << ": no state \"" << state << "\" in " << controller->Name();
    }
  }
  // Templates nest, so children are checked to any depth, with the same file name for the
  // messages.
  for (const auto& child : object.value("children", nlohmann::json::array())) {
    CheckAnimators(child, file);
  }
}

TEST_F(ContentFiles, TemplatesParseAndTheirAnimatorsPointAtRealStates) {
  const auto files = Resources::List("prefabs", ".json");
  // A template that fails to register makes the count fall short of the number of files.
  EXPECT_EQ(Engine::Prefabs::RegisterAll(), files.size());
  for (const std::string& file : files) {
    const auto tree = nlohmann::json::parse(Resources::Text(file).value_or(""), nullptr, false);
    // Reading members with a default throws on anything but an object, so a tree that did not
    // parse is passed over.
    if (tree.is_object()) {
      CheckAnimators(tree, file);
    }
  }
}

}  // namespace
