/*
 * Checks that trouble with saving reaches the player as a message, once for each change and not
 * for each failed attempt. The first tests cover the two mappings alone: from an error code to a
 * kind of trouble, and from a change of trouble to a text key. The fixture then runs the full
 * path: a save fails, SaveGame notes the trouble, and the installed SaveNotices puts a text in the
 * shared Notice, which is read back by stepping frames. Failures are made with a hook before the
 * file's rename, or with real obstacles on disk. Each test must load the save before it changes or
 * saves the record.
 */
#include "progress/SaveNotices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/host/HeadlessHost.h"
#include "engine/text/Localization.h"
#include "progress/Notice.h"
#include "progress/SaveGame.h"
#include "tests/progress/DataDirectory.h"

namespace {

using Engine::LogLevel;

// How long one message takes from its first frame to its last.
constexpr float NOTICE_SECONDS = 2.0f * Notice::FADE_SECONDS + Notice::SHOW_SECONDS;

// The key depends on both the old trouble and the new one. Going from a full disk to a read-only
// one tells of the new trouble, not of a recovery, while an end to the missing folder is passed
// over in silence.
TEST(SaveNoticeKeys, ThePlayerHearsOfEachChangeThatMatters) {
  struct Case {
    eSaveTrouble before;
    eSaveTrouble now;
    std::optional<std::string_view> key;
  };
  const Case cases[] = {
      {eSaveTrouble::NONE, eSaveTrouble::DISK_FULL, "notice.save_failed_disk_full"},
      {eSaveTrouble::NONE, eSaveTrouble::READ_ONLY, "notice.save_failed_read_only"},
      {eSaveTrouble::NONE, eSaveTrouble::WRITE_FAILED, "notice.save_failed"},
      {eSaveTrouble::NONE, eSaveTrouble::NO_FOLDER, "notice.no_save_folder"},
      {eSaveTrouble::DISK_FULL, eSaveTrouble::NONE, "notice.saved_again"},
      {eSaveTrouble::READ_ONLY, eSaveTrouble::NONE, "notice.saved_again"},
      {eSaveTrouble::WRITE_FAILED, eSaveTrouble::NONE, "notice.saved_again"},
      {eSaveTrouble::DISK_FULL, eSaveTrouble::READ_ONLY, "notice.save_failed_read_only"},
      {eSaveTrouble::NO_FOLDER, eSaveTrouble::NONE, std::nullopt},
  };
  for (const Case& c : cases) {
    // Shows both states in one number: the old one in the tens, the new one in the units.
    SCOPED_TRACE(static_cast<int>(c.before) * 10 + static_cast<int>(c.now));
    EXPECT_EQ(SaveNotices::NoticeKey(c.before, c.now), c.key);
  }
}

TEST(SaveNoticeKeys, WriteErrorsAreToldInThePlayersTerms) {
  struct Case {
    int code;
    eSaveTrouble trouble;
  };
  // Codes with no wording of their own, and 0, where the system gave no reason, fall back to the
  // general failure.
  const Case cases[] = {
      {ENOSPC, eSaveTrouble::DISK_FULL},   {EDQUOT, eSaveTrouble::DISK_FULL},  {EROFS, eSaveTrouble::READ_ONLY},
      {EACCES, eSaveTrouble::READ_ONLY},   {EPERM, eSaveTrouble::READ_ONLY},   {EIO, eSaveTrouble::WRITE_FAILED},
      {EISDIR, eSaveTrouble::WRITE_FAILED}, {0, eSaveTrouble::WRITE_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(TroubleOfWriteError(c.code), c.trouble);
  }
}

class SaveNoticesTest : public ::testing::Test {
 protected:
  SaveNoticesTest() { SaveNotices::Install(); }

  // Every message the notice shows from now on until it has nothing left to say.
  std::vector<std::string> ShownMessages() {
    std::vector<std::string> shown;
    // Runs for three message lengths at 60 frames a second even when nothing is shown, so that an
    // empty result means silence and the next call starts with the notice idle. The same text
    // twice in a row is listed once.
    for (int frame = 0; frame < static_cast<int>(3.0f * NOTICE_SECONDS * 60.0f); ++frame) {
      host.Step(1.0f / 60.0f);
      const std::string& text = Notice::Instance().Text();
      if (!text.empty() && (shown.empty() || shown.back() != text)) {
        shown.push_back(text);
      }
    }
    return shown;
  }
  // The next save fails as a full disk or a read-only one makes it fail.
  static void FailNextSaves(int code) {
    // The hook stays in place until it is cleared, so every save fails until then, not just the
    // next. It holds its own copy of the code because it outlives this call.
    Engine::Files::SetBeforeRenameHook([code](const std::string&) {
      errno = code;
      return false;
    });
  }

  // Declared before the host so that the temporary folder is in use when the host starts and is
  // removed only after the host has gone.
  SaveTest::TemporaryDataDirectory dir;
  Engine::HeadlessHost host;
};

// A failed save used to be told to the log alone: the win dialog said "Perfect!" while
// nothing was on disk.
TEST_F(SaveNoticesTest, AFailedSaveIsToldOnceAndTheNextGoodSaveToo) {
  struct Case {
    const char* what;
    int code;
    const char* key;
  };
  const Case cases[] = {
      {"a full disk", ENOSPC, "notice.save_failed_disk_full"},
      {"a read-only disk", EROFS, "notice.save_failed_read_only"},
      {"another failure", EIO, "notice.save_failed"},
  };
  SaveGame& save = SaveGame::Instance();
  save.Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FailNextSaves(c.code);
    // Changes the record so that there is something new to save.
    save.SaveGameData()->tutorialMask += 1;
    EXPECT_FALSE(save.Save());
    save.SaveGameData()->tutorialMask += 1;
    EXPECT_FALSE(save.Save());
    EXPECT_EQ(save.Trouble(), TroubleOfWriteError(c.code));
    // Two failed saves with the same trouble give one message, since only the first changed
    // anything.
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{Engine::Localization::Text(c.key)});
    // Fails again after the message has gone. The trouble is still the same, so the player hears
    // nothing more.
    EXPECT_FALSE(save.Save());
    EXPECT_TRUE(ShownMessages().empty());

    // The first good save ends the trouble and is told; the second has nothing to end. The next
    // case therefore starts without trouble and with an idle notice.
    Engine::Files::SetBeforeRenameHook({});
    EXPECT_TRUE(save.Save());
    EXPECT_TRUE(save.Save());
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{Engine::Localization::Text("notice.saved_again")});
  }
  // The comparisons above look up the expected text by the same key, so they would also agree on a
  // missing text. This one pins the actual words.
  EXPECT_EQ(Engine::Localization::Text("notice.save_failed_disk_full"),
            "Progress could not be saved: the disk is full");
}

// A folder where the save's temporary file must go: a real failure, also for root.
TEST_F(SaveNoticesTest, AFolderInTheSavesWayIsToldAsAFailedSave) {
  SaveGame& save = SaveGame::Instance();
  save.Load();
  // The save cannot open a folder as its temporary file, so the write fails before any rename and
  // no hook is needed.
  std::filesystem::create_directory(dir.File("saveGame.dat.tmp"));
  save.SaveGameData()->tutorialMask = 3;
  EXPECT_FALSE(save.Save());
  EXPECT_EQ(ShownMessages(), std::vector<std::string>{Engine::Localization::Text("notice.save_failed")});
  std::filesystem::remove(dir.File("saveGame.dat.tmp"));
  EXPECT_TRUE(save.Save());
  EXPECT_EQ(ShownMessages(), std::vector<std::string>{Engine::Localization::Text("notice.saved_again")});
}

// A read-only folder, where this user's rights stop a write (root's do not: there the
// system's refusal is stood in for).
TEST_F(SaveNoticesTest, AReadOnlyFolderIsToldAsSuch) {
  SaveGame& save = SaveGame::Instance();
  save.Load();
  // Entries can still be listed and opened, but no new file can be made. Load has to come first,
  // while the folder is still writable.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // Tries a real write instead of asking who the user is. If it succeeds, the permissions do not
  // bind this user, so the hook supplies EACCES, which maps to the same READ_ONLY trouble.
  if (std::ofstream(dir.File("probe"))) {
    std::filesystem::remove(dir.File("probe"));
    FailNextSaves(EACCES);
  }
  save.SaveGameData()->tutorialMask = 3;
  EXPECT_FALSE(save.Save());
  // Given back before the checks, as the folder's contents cannot be removed without write
  // permission.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(save.Trouble(), eSaveTrouble::READ_ONLY);
  EXPECT_EQ(ShownMessages(), std::vector<std::string>{Engine::Localization::Text("notice.save_failed_read_only")});
}

}  // namespace

// Outside the fixture: its data directory is chosen by the environment.
TEST(SaveWithoutAFolder, ThePlayerIsToldOnceAndNothingIsWrittenAnywhere) {
  TestSupport::TemporaryFolder folder("pairadise-no-folder");
  // A plain file stands where a parent folder would be needed, so the data folder below it cannot
  // be created, whatever the user's rights.
  const std::string file = (folder.Path() / "file").string();
  std::ofstream(file) << "x";
  // Copied into a string because the pointer from getenv may no longer hold once setenv changes
  // the variable.
  const std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  ::setenv("XDG_DATA_HOME", (file + "/data").c_str(), 1);
  Engine::Files::SetDataDirectory({});
  SaveNotices::Install();
  {
    // The host ends with this block, so the checks for stray files after it also cover anything
    // written while it shuts down.
    Engine::HeadlessHost host;
    SaveGame& save = SaveGame::Instance();
    save.Load();
    // With no folder there must still be a record to play on; the lines below dereference it.
    ASSERT_NE(save.SaveGameData(), nullptr);
    EXPECT_EQ(save.SaveGameData()->levelSave[0]->stars, 0);
    EXPECT_EQ(save.Trouble(), eSaveTrouble::NO_FOLDER);
    EXPECT_FALSE(save.MatchesFile());
    save.SaveGameData()->levelSave[0]->stars = 3;
    EXPECT_FALSE(save.Save());
    // Loading again must not replace the record in memory with a fresh one: the 3 stars exist
    // nowhere else.
    save.Load();
    EXPECT_EQ(save.SaveGameData()->levelSave[0]->stars, 3);
    EXPECT_FALSE(save.Clear());
    host.StepSeconds(Notice::FADE_SECONDS * 2.0f);
    EXPECT_EQ(Notice::Instance().Text(), Engine::Localization::Text("notice.no_save_folder"));
    // Two loads, a failed save and a failed clear together log a single error.
    EXPECT_EQ(host.LogTexts(LogLevel::Error).size(), 1u);
    EXPECT_NE(host.LogTexts(LogLevel::Error).front().find("no folder for the save"), std::string::npos);
  }
  // Both names are relative, so these look in the working directory, where a path built without a
  // folder would end up.
  EXPECT_FALSE(std::filesystem::exists(SaveGame::FILE_NAME));
  EXPECT_FALSE(std::filesystem::exists(std::string("Pairadise")));
  ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
}
