// Where the game opens for the scene and level it is given: a place it lacks opens the
// start-up scene (and so the menu), marked unknown, for a web page to say so.
#include "app/StartPlace.h"

#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "progress/Globals.h"
#include "tests/progress/DataDirectory.h"

namespace {

TEST(StartPlaceTest, ThePlaceChoicesAloneGo) {
  const std::vector<std::string> kept{"--lang", "de", "--windowed"};
  EXPECT_EQ(WithoutPlaceChoice({"--scene", "Nope", "--lang", "de", "--level", "999", "--windowed"}), kept);
  EXPECT_EQ(WithoutPlaceChoice(kept), kept);
  EXPECT_EQ(WithoutPlaceChoice({"--lang", "de", "--windowed", "--level"}),
            (std::vector<std::string>{"--lang", "de", "--windowed", "--level"}))
      << "a choice without its value is for the command line to refuse";
}

// The fixture's level data: level 1 is a good board, level 2 is 9 columns wide, and there
// is no level 5.
class StartPlaceSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_FIXTURES_DIR "/save/content"));
    RegisterScenes(host_.GetRuntime());
  }
  ~StartPlaceSceneTest() override { Globals::SaveLoaded().Clear(); }

  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
};

TEST_F(StartPlaceSceneTest, AKnownPlaceOpensAndAnUnknownOneOpensTheStartUpScene) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string scene;
    bool unknown;
  };
  const std::vector<Case> cases{
      {"nothing asked", {}, STARTUP_SCENE, false},
      {"a good level", {"--level", "1"}, "Game", false},
      {"a scene", {"--scene", "Menu"}, "Menu", false},
      {"no such scene", {"--scene", "Nope"}, STARTUP_SCENE, true},
      {"a level the data refuses", {"--level", "2"}, STARTUP_SCENE, true},
      {"a level the data lacks", {"--level", "5"}, STARTUP_SCENE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLineResult parsed = ParseCommandLine(c.arguments);
    ASSERT_TRUE(parsed.options) << parsed.error;
    const StartPlace place = ChooseStartPlace(host_.GetRuntime(), *parsed.options);
    EXPECT_EQ(place.scene, c.scene);
    EXPECT_EQ(place.unknown, c.unknown);
  }
}

}  // namespace
