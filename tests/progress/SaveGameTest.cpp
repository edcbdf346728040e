/*
 * Runs the save service on a real temporary directory and checks the bytes on disk, the record in
 * memory and the number of log messages. Tests usually put a file in place, call Load, change the
 * record through its pointer, then call Save or Load again. A hook between writing the temporary
 * file and renaming it makes saves fail or counts them. Together the tests settle which side wins
 * when file and memory differ: a readable file replaces the record, unless a failed save has left
 * the record newer.
 */
#include "progress/SaveGame.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/host/HeadlessHost.h"
#include "progress/SaveGameStream.h"
#include "tests/progress/DataDirectory.h"
#include "tests/progress/SaveStreams.h"

namespace {

using Engine::LogLevel;
using SaveTest::FreshRecord;
using SaveTest::PlayedRecord;

class SaveGameTest : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> SavedFile() const { return dir.Read(SaveGame::FILE_NAME); }
  std::size_t Logged(LogLevel level) const { return host.LogTexts(level).size(); }

  SaveTest::TemporaryDataDirectory dir;  // before the host, so the service is gone first
  Engine::HeadlessHost host;
};

TEST_F(SaveGameTest, AFirstStartBuildsAFreshRecordAndWritesItAtOnce) {
  SaveGame& save = SaveGame::Instance();
  // Getting the instance reads nothing; there is no record before the first Load.
  EXPECT_EQ(save.SaveGameData(), nullptr);
  EXPECT_EQ(save.Object().Name(), "SaveGame");
  save.Load();
  const SaveGameData* data = save.SaveGameData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->version, 3.0f);
  EXPECT_TRUE(data->musicOn && data->soundOn && !data->adsRemoved);
  EXPECT_EQ(data->levelSave[0]->stars, 0);
  EXPECT_EQ(data->levelSave[1]->stars, -1);
  EXPECT_EQ(data->levelSave[62]->stars, -1);
  EXPECT_EQ(SavedFile(), SaveGameStream::Serialise(*FreshRecord()));
  // A missing file is the normal state of a first start, so it is not logged as a problem.
  EXPECT_EQ(Logged(LogLevel::Warning) + Logged(LogLevel::Error), 0u);
}

TEST_F(SaveGameTest, ASavedRecordLoadsBackAsANewRecordWithEveryField) {
  SaveGame& save = SaveGame::Instance();
  dir.Write(SaveGame::FILE_NAME, SaveGameStream::Serialise(*PlayedRecord()));
  save.Load();
  SaveGameData* first = save.SaveGameData();
  ASSERT_NE(first, nullptr);
  // The service isn't told about changes: the record is edited through its pointer, and Save picks
  // up whatever it holds.
  first->tutorialMask = 31;
  first->achievementStats[5]->value = 0.3f;
  ASSERT_TRUE(save.Save());
  save.Load();
  const SaveGameData* second = save.SaveGameData();
  ASSERT_NE(second, nullptr);
  // A load that reads the file puts a new record in place, so pointers must be fetched again
  // afterwards. `first` serves here only as an address to compare.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->tutorialMask, 31);
  EXPECT_EQ(second->lastLoadedLevel, 41);
  EXPECT_TRUE(SaveTest::SameBits(second->achievementStats[5]->value, 0.3f));
  EXPECT_EQ(SaveGameStream::Serialise(*second), SavedFile());
}

TEST_F(SaveGameTest, DeleteThenLoadKeepsTheRecordInMemoryAndWritesNothing) {
  SaveGame& save = SaveGame::Instance();
  save.Load();
  SaveGameData* record = save.SaveGameData();
  record->levelSave[0]->stars = 3;
  save.Delete();
  EXPECT_FALSE(dir.Exists(SaveGame::FILE_NAME));
  // With no file but a record in memory, Load keeps the record and writes nothing. Only when both
  // are missing, as on a first start, does it build and write one.
  save.Load();
  EXPECT_EQ(save.SaveGameData(), record);
  EXPECT_EQ(record->levelSave[0]->stars, 3);
  EXPECT_FALSE(dir.Exists(SaveGame::FILE_NAME));
  // Deleting a file that is already gone is not an error.
  save.Delete();
  EXPECT_EQ(Logged(LogLevel::Error), 0u);
}

TEST_F(SaveGameTest, ADamagedFileIsKeptAsideAndTheGameStartsAfresh) {
  const std::vector<std::uint8_t> valid = SaveGameStream::Serialise(*PlayedRecord());
  const std::vector<std::uint8_t> cases[] = {
      {},
      {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'},
      std::vector<std::uint8_t>(valid.begin(), valid.begin() + 1000),
      std::vector<std::uint8_t>(valid.begin(), valid.end() - 1),
      NrbfTest::ByteStream().Header(1).Library(2, "L").U8(6).I32(1).Str("a string").End().bytes,
  };
  SaveGame& save = SaveGame::Instance();
  int kept = 0;
  for (const auto& damaged : cases) {
    host.ClearLog();
    dir.Write(SaveGame::FILE_NAME, damaged);
    // From the second case on, a record is already in memory, and Load writes that one back.
    // Nothing has changed it since the first case, so the file still equals a fresh record.
    save.Load();
    ++kept;
    // Kept files must not replace one another: the first is saveGame.dat.bad, then come
    // saveGame.dat.2.bad up to saveGame.dat.5.bad.
    const std::string keptAs = kept == 1 ? "saveGame.dat.bad" : "saveGame.dat." + std::to_string(kept) + ".bad";
    EXPECT_EQ(dir.Read(keptAs), damaged) << keptAs;
    EXPECT_EQ(Logged(LogLevel::Warning), 1u) << keptAs;
    EXPECT_EQ(Logged(LogLevel::Error), 0u) << keptAs;
    ASSERT_NE(save.SaveGameData(), nullptr);
    EXPECT_EQ(save.SaveGameData()->levelSave[0]->stars, 0);
    EXPECT_EQ(SavedFile(), SaveGameStream::Serialise(*FreshRecord()));
  }
}

TEST_F(SaveGameTest, EmptyEntriesInTheFileAreFilledWithOneWarning) {
  auto record = PlayedRecord();
  record->levelSave[10].reset();
  record->achievementStats[23].reset();
  dir.Write(SaveGame::FILE_NAME, SaveGameStream::Serialise(*record));
  SaveGame& save = SaveGame::Instance();
  save.Load();
  ASSERT_NE(save.SaveGameData(), nullptr);
  EXPECT_EQ(save.SaveGameData()->levelSave[10]->stars, -1);
  EXPECT_EQ(save.SaveGameData()->achievementStats[23]->value, 0.0f);
  // A level and an achievement are filled, yet the load reports both in a single warning.
  EXPECT_EQ(host.LogTexts(LogLevel::Warning).size(), 1u);
}

TEST_F(SaveGameTest, AFailureBetweenWriteAndRenameLeavesTheOldFileWhole) {
  SaveGame& save = SaveGame::Instance();
  save.Load();
  save.SaveGameData()->levelSave[0]->stars = 3;
  ASSERT_TRUE(save.Save());
  const std::vector<std::uint8_t> before = SavedFile();

  bool reachedRename = false;
  // Returning false stops the save just before the rename. The hook holds references to locals, so
  // it has to be removed before they go out of scope.
  Engine::Files::SetBeforeRenameHook([&](const std::string& temporary) {
    reachedRename = true;
    // The new content is complete on disk at this point; only the rename is missing.
    std::ifstream in(temporary, std::ios::binary | std::ios::ate);
    // The two records differ only in one star count of fixed width, so both files have the same
    // size. Opening with `ate` puts the position at the end, where tellg gives that size.
    EXPECT_EQ(static_cast<std::size_t>(in.tellg()), before.size());
    return false;
  });
  save.SaveGameData()->levelSave[0]->stars = 1;
  EXPECT_FALSE(save.Save());
  EXPECT_TRUE(reachedRename);
  EXPECT_EQ(SavedFile(), before);
  EXPECT_EQ(Logged(LogLevel::Error), 1u);

  Engine::Files::SetBeforeRenameHook({});
  const SaveGameStream::Loaded old = SaveGameStream::Deserialise(SavedFile());
  ASSERT_NE(old.data, nullptr);
  EXPECT_EQ(old.data->levelSave[0]->stars, 3);
  save.SaveGameData()->levelSave[0]->stars = 2;
  ASSERT_TRUE(save.Save());
  save.Load();
  EXPECT_EQ(save.SaveGameData()->levelSave[0]->stars, 2);
}

// The level selection reloads the save each time it opens. After a save that failed, the
// file is older than the record in memory, and reading it would silently undo the player's
// last progress.
TEST_F(SaveGameTest, AReloadAfterAFailedSaveKeepsTheNewerRecordAndWritesIt) {
  SaveGame& save = SaveGame::Instance();
  save.Load();
  save.SaveGameData()->levelSave[0]->stars = 3;
  ASSERT_TRUE(save.Save());
  // Failing only the second save leaves a file that is whole and readable but out of date: the two
  // stars of level 1 exist in memory alone.
  Engine::Files::SetBeforeRenameHook([](const std::string&) { return false; });
  save.SaveGameData()->levelSave[1]->stars = 2;
  ASSERT_FALSE(save.Save());
  Engine::Files::SetBeforeRenameHook({});

  SaveGameData* record = save.SaveGameData();
  save.Load();
  ASSERT_EQ(save.SaveGameData(), record);
  EXPECT_EQ(record->levelSave[1]->stars, 2);
  // Load itself has written the record, as no Save was called since the failed one.
  EXPECT_EQ(SavedFile(), SaveGameStream::Serialise(*record));

  // Once the file has caught up, a reload reads it again as usual.
  save.Load();
  EXPECT_NE(save.SaveGameData(), record);
  EXPECT_EQ(save.SaveGameData()->levelSave[1]->stars, 2);
}

// A file damaged while the game runs must not cost the progress the game still holds.
TEST_F(SaveGameTest, AFileDamagedDuringTheRunIsKeptAsideAndTheRecordInMemoryIsWrittenAnew) {
  SaveGame& save = SaveGame::Instance();
  save.Load();
  SaveGameData* record = save.SaveGameData();
  record->levelSave[0]->stars = 3;
  record->levelSave[1]->stars = 1;
  ASSERT_TRUE(save.Save());
  const std::vector<std::uint8_t> damaged = {'n', 'o', 'i', 's', 'e'};
  dir.Write(SaveGame::FILE_NAME, damaged);
  host.ClearLog();

  save.Load();
  // No save had failed here and the file matched the record until it was damaged; the damage alone
  // must be enough to keep the record in memory.
  ASSERT_EQ(save.SaveGameData(), record);
  EXPECT_EQ(record->levelSave[1]->stars, 1);
  EXPECT_EQ(dir.Read("saveGame.dat.bad"), damaged);
  EXPECT_EQ(SavedFile(), SaveGameStream::Serialise(*record));
  EXPECT_EQ(Logged(LogLevel::Warning), 1u);
  EXPECT_EQ(Logged(LogLevel::Error), 0u);
}

// Opening a pipe used to wait for a writer for ever; anything but a regular file is
// foreign content, kept aside like any other damaged file.
TEST_F(SaveGameTest, APipeInPlaceOfTheSaveIsKeptAsideAndTheGameStartsAfresh) {
  ASSERT_EQ(::mkfifo(dir.File(SaveGame::FILE_NAME).c_str(), 0600), 0);
  SaveGame& save = SaveGame::Instance();
  save.Load();
  // Checked by its type, because opening a pipe to read it would wait for a writer.
  EXPECT_TRUE(std::filesystem::is_fifo(dir.File("saveGame.dat.bad")));
  EXPECT_EQ(SavedFile(), SaveGameStream::Serialise(*FreshRecord()));
  EXPECT_TRUE(save.MatchesFile());
  EXPECT_EQ(Logged(LogLevel::Warning), 1u);
}

// A file that cannot be opened (here a link to itself; for the player, no permission) used
// to be kept aside and replaced by a fresh save as if it were damaged.
TEST_F(SaveGameTest, AFileThatCannotBeReadIsLeftAsItIsAndNeverOverwritten) {
  const std::string file = dir.File(SaveGame::FILE_NAME);
  // Opening a link to itself fails even for root, whom missing permissions would not stop.
  std::filesystem::create_symlink(file, file);
  SaveGame& save = SaveGame::Instance();
  save.Load();
  ASSERT_NE(save.SaveGameData(), nullptr);
  EXPECT_EQ(save.SaveGameData()->levelSave[0]->stars, 0);
  EXPECT_FALSE(save.MatchesFile());
  EXPECT_NE(save.Problem().find("cannot be read"), std::string::npos) << save.Problem();
  save.SaveGameData()->levelSave[0]->stars = 3;
  // The file may still hold progress that nobody could read, so Save refuses to replace it.
  EXPECT_FALSE(save.Save());
  save.Load();
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_FALSE(dir.Exists("saveGame.dat.bad"));
  // Two loads and a save ran into the same problem, but it is logged once.
  EXPECT_EQ(Logged(LogLevel::Error), 1u);
  EXPECT_EQ(Logged(LogLevel::Warning), 0u);

  // Once it reads again, the file's record is the progress.
  std::filesystem::remove(file);
  dir.Write(SaveGame::FILE_NAME, SaveGameStream::Serialise(*PlayedRecord()));
  save.Load();
  EXPECT_TRUE(save.MatchesFile());
  // The three stars given in the meantime are dropped. That record was started without knowing the
  // file's content, unlike one left by a failed save, so the file wins.
  EXPECT_EQ(save.SaveGameData()->lastLoadedLevel, 41);
  EXPECT_TRUE(save.Save());
}

TEST_F(SaveGameTest, AClearWritesAFreshSaveEvenOverAnUnreadableFile) {
  const std::string file = dir.File(SaveGame::FILE_NAME);
  std::filesystem::create_symlink(file, file);
  SaveGame& save = SaveGame::Instance();
  save.Load();
  // Save refuses to touch such a file, but a clear gives up the old progress anyway and goes
  // ahead.
  ASSERT_TRUE(save.Clear());
  EXPECT_TRUE(save.MatchesFile());
  EXPECT_EQ(SavedFile(), SaveGameStream::Serialise(*FreshRecord()));
}

// A clear used to delete the file first; when the fresh one could not be written, no save
// was left at all.
TEST_F(SaveGameTest, AClearThatCannotBeWrittenKeepsTheOldFileWhole) {
  const std::vector<std::uint8_t> played = SaveGameStream::Serialise(*PlayedRecord());
  dir.Write(SaveGame::FILE_NAME, played);
  // A directory under the temporary file's name keeps that file from being created, so the write
  // fails before the save itself is touched.
  std::filesystem::create_directory(dir.File("saveGame.dat.tmp"));
  SaveGame& save = SaveGame::Instance();
  EXPECT_FALSE(save.Clear());
  EXPECT_FALSE(save.MatchesFile());
  EXPECT_EQ(SavedFile(), played);
  EXPECT_EQ(Logged(LogLevel::Error), 1u);
  std::filesystem::remove(dir.File("saveGame.dat.tmp"));
  EXPECT_TRUE(save.Clear());
  EXPECT_EQ(SavedFile(), SaveGameStream::Serialise(*FreshRecord()));
}

// Most runs end with a save of a record nothing changed; writing it anyway cost an fsync on
// every exit. Whatever differs from the file, or may, must still reach it.
TEST(SaveGameUnchanged, ASaveWritesOnlyWhatTheFileDoesNotAlreadyHold) {
  struct Case {
    const char* what;
    // Runs between the load and the save under test. Its own saves come before the counting hook
    // is set, so they are not counted.
    std::function<void(SaveGame&, const SaveTest::TemporaryDataDirectory&)> since;
    bool written;
  };
  const std::vector<Case> cases = {
      {"nothing changed since the file was read", [](SaveGame&, const auto&) {}, false},
      {"nothing changed since the last save",
       [](SaveGame& save, const auto&) {
         save.SaveGameData()->tutorialMask = 7;
         ASSERT_TRUE(save.Save());
       },
       false},
      {"a level's stars changed", [](SaveGame& save, const auto&) { save.SaveGameData()->levelSave[2]->stars = 3; },
       true},
      {"the last save failed and nothing changed since",
       [](SaveGame& save, const auto&) {
         Engine::Files::SetBeforeRenameHook([](const std::string&) { return false; });
         save.SaveGameData()->tutorialMask = 7;
         ASSERT_FALSE(save.Save());
         Engine::Files::SetBeforeRenameHook({});
       },
       true},
      {"the file was deleted", [](SaveGame& save, const auto&) { save.Delete(); }, true},
      {"something else deleted the file",
       [](SaveGame&, const auto& folder) { std::filesystem::remove(folder.File(SaveGame::FILE_NAME)); }, true},
      // The reload writes the record anew at once; the save after it has nothing to add.
      {"a damaged file was kept aside on a reload",
       [](SaveGame& save, const auto& folder) {
         folder.Write(SaveGame::FILE_NAME, {'n', 'o', 'i', 's', 'e'});
         save.Load();
         EXPECT_TRUE(folder.Exists("saveGame.dat.bad"));
       },
       false},
      {"the file was replaced by another record",
       [](SaveGame&, const auto& folder) {
         // This file is a valid save too, so Save must not settle for finding one in place; it has
         // to hold the record in memory.
         folder.Write(SaveGame::FILE_NAME, SaveGameStream::Serialise(*FreshRecord()));
       },
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // A new directory and host for each case keep files and log messages apart. The directory is
    // declared first so that it outlives the host, as in the fixture.
    const SaveTest::TemporaryDataDirectory caseDir;
    const Engine::HeadlessHost caseHost;
    caseDir.Write(SaveGame::FILE_NAME, SaveGameStream::Serialise(*PlayedRecord()));
    SaveGame& save = SaveGame::Instance();
    save.Load();
    ASSERT_NE(save.SaveGameData(), nullptr);
    test.since(save, caseDir);
    int writes = 0;
    Engine::Files::SetBeforeRenameHook([&writes](const std::string&) {
      ++writes;
      return true;
    });
    const std::string file = caseDir.File(SaveGame::FILE_NAME);
    struct stat before {};
    // Some cases have removed the file, so stat may fail here.
    const bool existed = ::stat(file.c_str(), &before) == 0;

    EXPECT_TRUE(save.Save());
    EXPECT_EQ(writes, test.written ? 1 : 0);
    EXPECT_TRUE(save.MatchesFile()) << save.Problem();
    EXPECT_EQ(caseDir.Read(SaveGame::FILE_NAME), SaveGameStream::Serialise(*save.SaveGameData()));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    if (!test.written) {
      ASSERT_TRUE(existed);
      // A rename would bring in a new inode. The same inode and modification time show that the
      // file was left alone, even by a write that bypassed the hook.
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    }
    // The hook refers to `writes`, which ends with this pass of the loop.
    Engine::Files::SetBeforeRenameHook({});
  }
}

TEST(SaveGameUnwritable, ASaveThatCannotBeWrittenLogsOneErrorAndKeepsTheRecord) {
  SaveTest::TemporaryDataDirectory dir;
  // A regular file stands where a directory is needed, so nothing can be created below it, even by
  // root.
  dir.Write("blocker", {1});
  Engine::Files::SetDataDirectory(dir.File("blocker") + "/save");
  Engine::HeadlessHost host;
  SaveGame& save = SaveGame::Instance();
  save.Load();
  ASSERT_NE(save.SaveGameData(), nullptr);
  EXPECT_EQ(save.SaveGameData()->levelSave[0]->stars, 0);
  // The record is built all the same; the one error comes from failing to write it.
  EXPECT_EQ(host.LogTexts(LogLevel::Error).size(), 1u);
  host.ClearLog();
  save.SaveGameData()->tutorialMask = 1;
  EXPECT_FALSE(save.Save());
  // The log was cleared after the load, so this error is the save's own: a further failed write is
  // reported again.
  EXPECT_EQ(host.LogTexts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(save.SaveGameData()->tutorialMask, 1);
}

}  // namespace
