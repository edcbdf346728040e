/*
 * Checks the life of the run's shared Globals: loading at start, access to levels and settings,
 * saving, reloading and starting afresh. Each test gets its own data folder and makes a
 * HeadlessHost before it first asks for Globals, since that first call loads the save. Globals
 * hands out values from the record that SaveGame holds in memory, and the file changes only when
 * Save is called. The tests therefore compare both sides: the record through its accessors, and
 * the file byte for byte with a serialised record.
 */
#include "progress/Globals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "progress/SaveGameStream.h"
#include "tests/progress/DataDirectory.h"
#include "tests/progress/SaveStreams.h"

namespace {

using Engine::LogLevel;

class GlobalsTest : public ::testing::Test {
 protected:
  GlobalsTest() {
    Engine::Resources::SetContentDirectory(PAIRADISE_FIXTURES_DIR "/save/content");
    Globals::SetClearSavedDataOnStart(false);
  }
  // The handler list and the clear flag are static and outlive a test. Handlers capture locals of
  // the test by reference, so they must be gone before the next one loads a save.
  ~GlobalsTest() override {
    Globals::SetClearSavedDataOnStart(false);
    Globals::SaveLoaded().Clear();
  }

  // As a member it exists before the constructor's body runs and is removed after the
  // destructor's, while the hosts are locals of the tests. A run is therefore over before its
  // folder disappears.
  SaveTest::TemporaryDataDirectory dir;
};

TEST_F(GlobalsTest, StartUpLoadsTheSaveThenTellsTheAchievementsThenReadsTheLevels) {
  Engine::HeadlessHost host;
  bool recordThere = false;
  // Has to be added before the first call of Instance, which loads the save and tells the
  // handlers. The flag records whether the record was already there at that moment.
  Globals::SaveLoaded().Add(Engine::HandlerKey(this), [&] {
    recordThere = SaveGame::Instance().SaveGameData() != nullptr;
  });
  Globals& globals = Globals::Instance();
  EXPECT_TRUE(recordThere);
  EXPECT_TRUE(dir.Exists(SaveGame::FILE_NAME));
  EXPECT_EQ(globals.LevelIndexToLoad(), 0);
  EXPECT_TRUE(globals.ResetRestartAchievement());
  EXPECT_TRUE(globals.MusicOn());
  EXPECT_EQ(globals.GetLevelStats(0)->stars, 0);
  ASSERT_NE(globals.LevelJSON(1), nullptr);
  EXPECT_EQ(globals.LevelJSON(1)->dimx, 2);
}

TEST_F(GlobalsTest, LevelIndexesOutsideTheirRangeAreLoggedAndGiveNothing) {
  Engine::HeadlessHost host;
  Globals& globals = Globals::Instance();
  host.ClearLog();
  // There are 63 levels, so 62 is the last index and 63 the first one outside. LevelJSON logs an
  // error for a bad index, GetLevelStats only a warning.
  EXPECT_EQ(globals.LevelJSON(63), nullptr);
  EXPECT_EQ(globals.LevelJSON(-1), nullptr);
  EXPECT_EQ(host.LogTexts(LogLevel::Error),
            (std::vector<std::string>{"Level index 63 is out of range.", "Level index -1 is out of range."}));
  EXPECT_NE(globals.GetLevelStats(62), nullptr);
  EXPECT_EQ(globals.GetLevelStats(62)->stars, -1);
  EXPECT_EQ(globals.GetLevelStats(63), nullptr);
  EXPECT_EQ(host.LogTexts(LogLevel::Warning),
            std::vector<std::string>{"Level index 63 is higher than number of levels"});
  host.ClearLog();
  // Index 2 is in range, but its level in the fixtures cannot be read; the one error logged must
  // name the field dimx.
  EXPECT_EQ(globals.LevelJSON(2), nullptr);
  ASSERT_EQ(host.LogTexts(LogLevel::Error).size(), 1u);
  EXPECT_NE(host.LogTexts(LogLevel::Error)[0].find("dimx"), std::string::npos);
}

TEST_F(GlobalsTest, SettingsChangeTheRecordInMemoryAndReachTheFileOnlyOnSave) {
  Engine::HeadlessHost host;
  Globals& globals = Globals::Instance();
  const std::vector<std::uint8_t> written = dir.Read(SaveGame::FILE_NAME);
  // Switched off here and on again below, so the expected record differs from a fresh one only in
  // the sound and the tutorial mask.
  globals.ToggleMusic();
  EXPECT_FALSE(globals.MusicOn());
  ASSERT_NE(SaveGame::Instance().SaveGameData(), nullptr);
  EXPECT_FALSE(SaveGame::Instance().SaveGameData()->musicOn);
  globals.ToggleMusic();
  globals.ToggleSound();
  globals.SetTutorialMask(5);
  EXPECT_EQ(dir.Read(SaveGame::FILE_NAME), written);
  ASSERT_TRUE(globals.Save());
  // Changed after the save, so it must be missing from the file; the expected record leaves it out
  // on purpose.
  globals.GetAchievementStats(23)->value = 1.5f;
  auto expected = SaveTest::FreshRecord();
  expected->soundOn = false;
  expected->tutorialMask = 5;
  EXPECT_EQ(dir.Read(SaveGame::FILE_NAME), SaveGameStream::Serialise(*expected));
}

TEST_F(GlobalsTest, AfterTheSaveIsReloadedThePropertiesReadTheNewRecord) {
  Engine::HeadlessHost host;
  Globals& globals = Globals::Instance();
  auto other = SaveTest::PlayedRecord();
  other->soundOn = false;
  other->levelSave[7]->stars = 3;
  // Replaces the file without Globals knowing; only the Load that follows brings the new values
  // in.
  dir.Write(SaveGame::FILE_NAME, SaveGameStream::Serialise(*other));
  globals.Load();
  EXPECT_FALSE(globals.SoundOn());
  EXPECT_EQ(globals.GetLevelStats(7)->stars, 3);
  // The same address, not just equal stars: the stats are part of the current record, so a pointer
  // taken before a reload must not be kept.
  EXPECT_EQ(globals.GetLevelStats(7), &*SaveGame::Instance().SaveGameData()->levelSave[7]);
}

TEST_F(GlobalsTest, TheClearFlagStartsTheNextRunFromAFreshSave) {
  {
    // The inner block ends the first run by destroying its host, so that the second host starts a
    // new one on the same folder.
    Engine::HeadlessHost host;
    Globals& globals = Globals::Instance();
    // Both values differ from a fresh save, where level 0 has 0 stars and level 1 has -1, so
    // neither check can pass by chance.
    globals.GetLevelStats(0)->stars = 3;
    globals.GetLevelStats(1)->stars = 0;
    ASSERT_TRUE(globals.Save());
  }
  Globals::SetClearSavedDataOnStart(true);
  Engine::HeadlessHost host;
  Globals& globals = Globals::Instance();
  EXPECT_EQ(globals.GetLevelStats(0)->stars, 0);
  EXPECT_EQ(globals.GetLevelStats(1)->stars, -1);
  EXPECT_EQ(dir.Read(SaveGame::FILE_NAME), SaveGameStream::Serialise(*SaveTest::FreshRecord()));
}

TEST_F(GlobalsTest, ACopyInALaterSceneDestroysItselfAndTheRunGoesOn) {
  Engine::HeadlessHost host;
  int loads = 0;
  Globals::SaveLoaded().Add(Engine::HandlerKey(this), [&] { ++loads; });
  host.BuildScene("First", [] { Engine::SceneObject::Create("Globals").AddComponent<Globals>(); });
  host.GetRuntime().RegisterScene("Second", [] { Engine::SceneObject::Create("Globals").AddComponent<Globals>(); });
  Globals& globals = Globals::Instance();
  const SaveGameData* record = SaveGame::Instance().SaveGameData();
  // A value the start does not give, so a copy that took over from the first instance would be
  // noticed.
  globals.SetLevelIndexToLoad(44);
  Engine::Scenes::Load("Second");
  host.StepFrames(2);
  EXPECT_EQ(&Globals::Instance(), &globals);
  EXPECT_EQ(globals.LevelIndexToLoad(), 44);
  EXPECT_EQ(SaveGame::Instance().SaveGameData(), record);
  // The copy in the second scene must not load the save again; a second load would also replace
  // the record compared above.
  EXPECT_EQ(loads, 1);
}

}  // namespace
