// The level the game opens on (--level): only a level the level data holds and accepts.
#include "app/StartLevel.h"

#include <gtest/gtest.h>

#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "progress/Globals.h"
#include "tests/progress/DataDirectory.h"

namespace {

// The fixture's level data: level 1 is a good board, level 2 is 9 columns wide, and there
// is no level 5.
class StartLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_FIXTURES_DIR "/save/content")); }
  ~StartLevelTest() override { Globals::SaveLoaded().Clear(); }

  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
};

TEST_F(StartLevelTest, AGoodLevelBecomesTheOneToLoad) {
  EXPECT_TRUE(ChooseStartLevel(1));
  EXPECT_EQ(Globals::Instance().LevelIndexToLoad(), 1);
}

TEST_F(StartLevelTest, ARefusedOrMissingLevelIsLoggedAndChangesNothing) {
  for (const int level : {2, 5}) {
    SCOPED_TRACE("level " + std::to_string(level));
    host_.ClearLog();
    EXPECT_FALSE(ChooseStartLevel(level));
    EXPECT_EQ(Globals::Instance().LevelIndexToLoad(), 0);
    EXPECT_EQ(host_.LogTexts(Engine::LogLevel::Error).size(), 1u);
  }
}

}  // namespace
