/*
 * Checks the achievement manager through its public calls: values go into properties, a check
 * under a tag mask compares them with the rules, and what a batch check earns is listed until it
 * is consumed. The tests reach the manager through M::Instance(), which makes one when there is
 * none. The last two follow values and unlocked flags through the save, once into a second manager
 * and once through the start-up of Globals.
 */
#include "achievements/AchievementManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "progress/Globals.h"
#include "progress/SaveGame.h"
#include "tests/progress/DataDirectory.h"

namespace {

using M = AchievementManager;

// Members are made before the constructor's body runs, so Install() finds the host in place.
class AchievementManagerTest : public ::testing::Test {
 protected:
  AchievementManagerTest() { M::Install(); }
  // SaveLoaded() is reached statically and would carry its handlers into the next test. This body
  // runs while the host and the folder still exist.
  ~AchievementManagerTest() override { Globals::SaveLoaded().Clear(); }

  // Declared before the host and so destroyed after it: the host never outlives its data folder.
  SaveTest::TemporaryDataDirectory dir;
  Engine::HeadlessHost host;
};

TEST_F(AchievementManagerTest, IsMadeFromItsTemplateAndStartsEmpty) {
  M& manager = M::Instance();
  EXPECT_EQ(manager.Object().Name(), "Achievement Manager");
  for (int id = 0; id < M::MAX_PROPERTIES; ++id) {
    EXPECT_EQ(manager.GetPropertyValue(id), 0.0f) << id;
    EXPECT_FALSE(manager.IsAchievementUnlocked(id)) << id;
  }
  EXPECT_EQ(manager.GetNewAchievementsCount(), 0);
  // With nothing to hand out the answer is -1, which cannot be mistaken for an id because ids
  // start at 0.
  EXPECT_EQ(manager.ConsumeNewAchievement(), -1);
}

// The value stays at 3 for both checks, so the rule still holds at the second one; it returns
// false because the achievement is already unlocked. The mask 255 has all eight low bits set.
TEST_F(AchievementManagerTest, ABatchCheckEarnsAnAchievementOnceAndListsItOnce) {
  M& manager = M::Instance();
  manager.SetPropertyValue(M::PROPERTY_PERFECT_3, 3);
  EXPECT_TRUE(manager.CheckBatchAchievement(255));
  EXPECT_EQ(manager.getNewAchievements(), std::vector<std::int32_t>{M::ACHIEVEMENT_PERFECT_3});
  EXPECT_FALSE(manager.CheckBatchAchievement(255));
  EXPECT_EQ(manager.GetNewAchievementsCount(), 1);
  // The bare 7 also pins the number behind ACHIEVEMENT_PERFECT_3.
  EXPECT_TRUE(manager.IsInNewlyAchieved(7));
  EXPECT_TRUE(manager.IsAchievementUnlocked(7));
}

// A count of 4 has passed the 3 that the rule asks for, and passing it does not earn the
// achievement.
TEST_F(AchievementManagerTest, EqualRulesNeedTheExactCount) {
  M& manager = M::Instance();
  manager.SetPropertyValue(M::PROPERTY_PERFECT_3, 4);
  EXPECT_FALSE(manager.CheckBatchAchievement(255));
  EXPECT_FALSE(manager.IsAchievementUnlocked(M::ACHIEVEMENT_PERFECT_3));
}

// PERFECT_1 is given a value of 1 so that it stands ready to be earned, yet the play time mask
// must leave it out.
TEST_F(AchievementManagerTest, ThePlayTimeMaskChecksOnlyThePlayTimeAchievements) {
  M& manager = M::Instance();
  manager.SetPropertyValue(M::PROPERTY_PERFECT_1, 1);
  manager.SetPropertyValue(M::PROPERTY_PLAY_30MIN, 1799.99f);
  EXPECT_FALSE(manager.CheckBatchAchievement(M::PROPTAG_GAME_TIME));
  // Adds a second to both play time properties: one goes from 1799.99 to 1800.99, past the 1800
  // seconds of half an hour, the other from 0 to 1. PERFECT_1 stays at 1.
  manager.AddBatchPropertyValue(M::PROPTAG_GAME_TIME, 1.0f);
  EXPECT_TRUE(manager.CheckBatchAchievement(M::PROPTAG_GAME_TIME));
  EXPECT_EQ(manager.getNewAchievements(), std::vector<std::int32_t>{M::ACHIEVEMENT_PLAY_30MIN});
  EXPECT_FALSE(manager.IsAchievementUnlocked(M::ACHIEVEMENT_PERFECT_1));
  EXPECT_EQ(manager.GetPropertyValue(M::PROPERTY_PERFECT_1), 1.0f);
  EXPECT_EQ(manager.GetPropertyValue(M::PROPERTY_PLAY_2HOD), 1.0f);
}

// The first batch lists 16 and then 17, the second adds ACHIEVEMENT_DIRTY. Consuming takes from
// the end, so the order is DIRTY, 17, 16 and then -1.
TEST_F(AchievementManagerTest, NewAchievementsAreHandedOutNewestFirst) {
  M& manager = M::Instance();
  manager.SetPropertyValue(M::PROPERTY_QUICKSOLUTION_1, 1);
  manager.SetPropertyValue(M::PROPERTY_QUICKSOLUTION_3, 3);
  EXPECT_TRUE(manager.CheckBatchAchievement(255));
  manager.SetPropertyValue(M::PROPERTY_DIRTY, 5);
  EXPECT_TRUE(manager.CheckBatchAchievement(255));
  EXPECT_EQ(manager.ConsumeNewAchievement(), M::ACHIEVEMENT_DIRTY);
  EXPECT_EQ(manager.ConsumeNewAchievement(), 17);
  EXPECT_EQ(manager.ConsumeNewAchievement(), 16);
  EXPECT_EQ(manager.ConsumeNewAchievement(), -1);
}

// CheckAchievement unlocks and reports as a batch check does but adds nothing to the list.
// Clearing the empty list is allowed.
TEST_F(AchievementManagerTest, ASingleCheckLeavesTheListAlone) {
  M& manager = M::Instance();
  manager.SetPropertyValue(M::PROPERTY_DOUBLE_DATE, 2);
  EXPECT_TRUE(manager.CheckAchievement(M::ACHIEVEMENT_DOUBLE_DATE));
  EXPECT_EQ(manager.GetNewAchievementsCount(), 0);
  manager.ClearNewAchievements();
}

// All properties start at 4. Resetting the global tag takes RESTART_10 to 0 and leaves the play
// time at 4; the menu tag then does not reach RESTART_10.
TEST_F(AchievementManagerTest, BatchPropertyOperationsFollowTheMask) {
  M& manager = M::Instance();
  manager.SetBatchPropertyValue(255, 4.0f);
  manager.ResetBatchProperty(M::PROPTAG_GLOBAL);
  EXPECT_EQ(manager.GetPropertyValue(M::PROPERTY_RESTART_10), 0.0f);
  EXPECT_EQ(manager.GetPropertyValue(M::PROPERTY_PLAY_2HOD), 4.0f);
  manager.SetBatchPropertyValue(M::PROPTAG_MENU, 9.0f);
  EXPECT_EQ(manager.GetPropertyValue(M::PROPERTY_RESTART_10), 0.0f);
  // DIRTY is 0 after the reset: 2 is greater and is stored, 3 is not less and is ignored, and
  // adding 0.25 gives 2.25.
  manager.SetPropertyValueIfGreater(M::PROPERTY_DIRTY, 2.0f);
  manager.SetPropertyValueIfLess(M::PROPERTY_DIRTY, 3.0f);
  manager.AddPropertyValue(M::PROPERTY_DIRTY, 0.25f);
  EXPECT_EQ(manager.GetPropertyValue(M::PROPERTY_DIRTY), 2.25f);
  manager.ResetProperty(M::PROPERTY_PLAY_2HOD);
  EXPECT_EQ(manager.GetPropertyValue(M::PROPERTY_PLAY_2HOD), 0.0f);
}

// Valid ids are 0 to 23. Reading, writing and checking all throw outside them, whereas
// AchievementDefs logs an error and returns an empty definition.
TEST_F(AchievementManagerTest, IdsOutsideTheTableAreCallerErrors) {
  M& manager = M::Instance();
  EXPECT_THROW(manager.GetPropertyValue(24), std::out_of_range);
  EXPECT_THROW(manager.SetPropertyValue(-1, 1.0f), std::out_of_range);
  EXPECT_THROW(manager.CheckAchievement(24), std::out_of_range);
}

TEST_F(AchievementManagerTest, SaveThenLoadOnAnotherManagerRestoresEverything) {
  SaveGame& save = SaveGame::Instance();
  save.Load();
  M& manager = M::Instance();
  // Gives each id its own fraction, from 0.05 to 2.35, so swapped or rounded values show. None is
  // a whole number, so rules asking for an exact count stay unmet.
  for (int id = 0; id < M::MAX_PROPERTIES; ++id) manager.SetPropertyValue(id, 0.1f * static_cast<float>(id) + 0.05f);
  manager.SetPropertyValue(M::PROPERTY_PERFECT_10, 10);
  manager.SetPropertyValue(M::PROPERTY_ANTEATER_FAVOURITES, 10);
  ASSERT_TRUE(manager.CheckBatchAchievement(255));
  // The manager passes its state to the save game, which then writes it; loading again makes the
  // later values come from storage.
  manager.Save();
  ASSERT_TRUE(save.Save());
  save.Load();

  // With the first manager destroyed, Instance() has to make a new one, which knows nothing but
  // what Load() gives it.
  Engine::DestroyImmediate(manager.Object());
  M& other = M::Instance();
  ASSERT_NE(&other, &manager);
  other.Load();
  for (int id = 0; id < M::MAX_PROPERTIES; ++id) {
    // Repeats the expression used for setting the values, so the exact float comparison holds.
    const float expected = id == M::PROPERTY_PERFECT_10 || id == M::PROPERTY_ANTEATER_FAVOURITES
                               ? 10.0f
                               : 0.1f * static_cast<float>(id) + 0.05f;
    EXPECT_EQ(other.GetPropertyValue(id), expected) << id;
    EXPECT_EQ(other.IsAchievementUnlocked(id), id == 8 || id == 23) << id;
  }
  // The two achievements earned above were listed as new in the first manager; the list is not
  // restored, so they are not announced again.
  EXPECT_EQ(other.GetNewAchievementsCount(), 0);
}

TEST_F(AchievementManagerTest, TheGlobalStartUpLoadsTheManagerFromTheSave) {
  Engine::Resources::SetContentDirectory(PAIRADISE_FIXTURES_DIR "/save/content");
  {
    SaveGame& save = SaveGame::Instance();
    save.Load();
    ASSERT_NE(save.SaveGameData(), nullptr);
    // Writes into the save data directly, so the manager has had no part in these values.
    save.SaveGameData()->achievementStats[19]->value = 7.0f;
    save.SaveGameData()->achievementStats[19]->unlocked = true;
    ASSERT_TRUE(save.Save());
    // Removes the loaded save, so the start-up below has to read the stored one.
    Engine::DestroyImmediate(save.Object());
  }
  // Called for its effect: making Globals loads the save and, through that, the manager.
  Globals::Instance();
  // Asked before Instance(), which would itself make the manager and hide a start-up that had not.
  EXPECT_TRUE(M::Instantiated());
  EXPECT_EQ(M::Instance().GetPropertyValue(19), 7.0f);
  EXPECT_TRUE(M::Instance().IsAchievementUnlocked(19));
}

}  // namespace
