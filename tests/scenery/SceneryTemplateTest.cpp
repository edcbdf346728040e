// Scenery read from templates: a mistake in a template is logged with the object it is on,
// never passed over in silence, and the rest of the scenery still builds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scenery/Sky.h"
#include "tests/scenery/SceneryFixture.h"

namespace {

using nlohmann::json;

class SceneryTemplateTest : public SceneryTest::SceneryFixture {
 protected:
  // A sky with one cloud child, whose Sky component has the given settings.
  void BuildSky(json settings) {
    settings["type"] = "Sky";
    const json tree = {
        {"name", "Sky"},
        {"components", json::array({settings})},
        {"children", json::array({{{"name", "Cloud0"}, {"components", json::array({{{"type", "Cloud"}}})}}})},
    };
    Engine::Prefabs::Register("Test Sky", tree, "test");
    Build("Test Sky");
    host.Step(SceneryTest::FRAME);
  }
};

TEST_F(SceneryTemplateTest, MistakesInASkysSettingsAreLoggedNamingTheMember) {
  struct Case {
    const char* name;
    json settings;
    const char* logged;
  };
  const Case cases[] = {
      {"a list that is a single name", {{"clouds", "Cloud0"}}, "\"clouds\" must be a list of names"},
      {"a list holding a number", {{"cloudSprites", json::array({"sky/cloud0", 3})}}, "\"cloudSprites\" holds an entry"},
      {"a misspelt member", {{"clouds", json::array({"Cloud0"})}, {"cloudz", 1}}, "\"cloudz\" is not a member"},
      {"a child that is not there", {{"clouds", json::array({"Cloud0", "Cloud9"})}}, "no child \"Cloud9\""},
      {"a sun-ray group that is not there", {{"sunray", "Rays"}}, "no child \"Rays\""},
      {"a sun-ray group without its rays", {{"sunray", "Cloud0"}}, "\"Cloud0\" has no SunRay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.ClearLog();
    BuildSky(c.settings);
    const auto errors = ErrorsNaming(c.logged);
    EXPECT_EQ(errors.size(), 1u) << (host.LogTexts(Engine::LogLevel::Error).empty()
                                         ? std::string("nothing logged")
                                         : host.LogTexts(Engine::LogLevel::Error).front());
  }
}

TEST_F(SceneryTemplateTest, ASkyWithoutPicturesStillMovesItsClouds) {
  BuildSky({{"clouds", json::array({"Cloud0"})}});
  const Sky* sky = Engine::FindAll<Sky>().front();
  EXPECT_NE(sky->CloudSpeed(0), 0.0f);
  EXPECT_TRUE(host.LogTexts(Engine::LogLevel::Error).empty()) << host.LogTexts(Engine::LogLevel::Error).front();
}

}  // namespace
