// What a win leaves in the save record: the best stars, the next level unlocked, and
// whether it was the level's first win.
#include "screen/LevelProgress.h"

#include <gtest/gtest.h>

#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "progress/Globals.h"
#include "tests/progress/DataDirectory.h"

namespace {

class LevelProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR)); }
  ~LevelProgressTest() override { Globals::SaveLoaded().Clear(); }

  static void SetStars(int level, int stars) { Globals::Instance().GetLevelStats(level)->stars = stars; }
  static int Stars(int level) { return Globals::Instance().GetLevelStats(level)->stars; }

  // Declared before the host, so the directory is there before the host is built and goes only
  // after the host is gone.
  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
};

TEST_F(LevelProgressTest, StoredStarsAreOnlyEverRaised) {
  struct Case {
    int stored;
    int won;
    int kept;
  };
  // The kept value is the larger of the two: 2 stored and 1 won stays 2, 2 stored and 3 won
  // becomes 3.
  const Case cases[] = {{0, 2, 2}, {2, 1, 2}, {2, 3, 3}, {3, 3, 3}, {0, 0, 0}, {1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " stored, " + std::to_string(c.won) + " won");
    SetStars(5, c.stored);
    LevelProgress::SaveStars(5, c.won);
    EXPECT_EQ(Stars(5), c.kept);
  }
}

TEST_F(LevelProgressTest, AFirstWinIsOneWhoseNextLevelIsStillLocked) {
  // -1 marks a locked level and 0 an open one without a win. The answer for level 6 is read from
  // level 7, not from level 6's own stars.
  SetStars(7, -1);
  EXPECT_TRUE(LevelProgress::SaveStars(6, 1));
  SetStars(7, 0);
  EXPECT_FALSE(LevelProgress::SaveStars(6, 1));
  SetStars(7, 2);
  EXPECT_FALSE(LevelProgress::SaveStars(6, 1));
  // Level 62 is the last, so there is no next level to be locked and the answer is false, yet its
  // stars are still stored.
  EXPECT_FALSE(LevelProgress::SaveStars(62, 3));
  EXPECT_EQ(Stars(62), 3);
}

TEST_F(LevelProgressTest, TheNextLevelRunsAcrossWorldsAndEndsAfterTheLast) {
  EXPECT_EQ(LevelProgress::GetNextLevel(0), 1);
  EXPECT_EQ(LevelProgress::GetNextLevel(20), 21);
  EXPECT_EQ(LevelProgress::GetNextLevel(61), 62);
  EXPECT_EQ(LevelProgress::GetNextLevel(62), -1);
}

TEST_F(LevelProgressTest, UnlockingOpensALockedLevelAndKeepsAWonOne) {
  SetStars(21, -1);
  LevelProgress::UnlockNextLevel(21);
  EXPECT_EQ(Stars(21), 0);
  SetStars(22, 2);
  LevelProgress::UnlockNextLevel(22);
  EXPECT_EQ(Stars(22), 2);
  host_.ClearLog();
  // -1 is what GetNextLevel gives after the last level, so it may arrive here and must pass
  // silently. The log was cleared first so that it holds nothing but this call's lines.
  LevelProgress::UnlockNextLevel(-1);
  EXPECT_TRUE(host_.LogLines().empty());
}

}  // namespace
