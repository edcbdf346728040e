/*
 * Checks that a folder's lock has one holder at a time and is free again when that holder is
 * destroyed. A lock is taken on construction and reports Held, Busy when another holds it, or
 * Unavailable when the folder or its lock file cannot be used; the last two come with a reason.
 * The lock file itself stays behind, so its presence does not mean that the folder is in use.
 */
#include "engine/files/FolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/TemporaryFolder.h"

namespace {

using Engine::Files::FolderLock;

class FolderLockTest : public ::testing::Test {
 protected:
  TestSupport::TemporaryFolder folder_{"pairadise-lock"};
  // This subfolder is not created by the fixture, so the first test also shows that taking the
  // lock makes the folder.
  std::string dir_ = (folder_.Path() / "save").string();
};

// Each lock opens the file anew, so a second one in this process meets the first as another
// copy of the game would.
TEST_F(FolderLockTest, OneHolderAtATimeAndTheFolderIsFreeOnceItEnds) {
  // Held in an optional so that reset() can end the lock in the middle of the test.
  std::optional<FolderLock> first(std::in_place, dir_);
  EXPECT_EQ(first->GetState(), FolderLock::State::Held);
  EXPECT_TRUE(first->Problem().empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(dir_) / FolderLock::FILE_NAME));
  {
    const FolderLock second(dir_);
    EXPECT_EQ(second.GetState(), FolderLock::State::Busy);
    EXPECT_NE(second.Problem().find("locked by another process"), std::string::npos) << second.Problem();
  }
  // By now the refused second lock has been destroyed; the folder must still be busy, so ending a
  // refused lock may not release the holder's.
  EXPECT_EQ(FolderLock(dir_).GetState(), FolderLock::State::Busy);
  first.reset();
  const FolderLock third(dir_);
  EXPECT_EQ(third.GetState(), FolderLock::State::Held);
  // The file stays: removing it would let two copies lock two different files.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir_) / FolderLock::FILE_NAME));
}

TEST_F(FolderLockTest, AFoldersFileLeftByAnEarlierRunIsLockedAgain) {
  std::filesystem::create_directories(dir_);
  std::ofstream(std::filesystem::path(dir_) / FolderLock::FILE_NAME) << "left";
  EXPECT_EQ(FolderLock(dir_).GetState(), FolderLock::State::Held);
}

TEST_F(FolderLockTest, WithoutAFolderOrAFileThereIsNoLockAndAReason) {
  struct Case {
    const char* what;
    std::string folder;
  };
  std::ofstream(folder_.Path() / "file") << "x";
  const std::string linked = (folder_.Path() / "linked").string();
  std::filesystem::create_directories(linked);
  // The link's target does not exist. Opening the lock file through the link would create it,
  // which the last check of this test rules out.
  std::filesystem::create_symlink(folder_.Path() / "elsewhere", std::filesystem::path(linked) / FolderLock::FILE_NAME);
  const Case cases[] = {
      {"a folder under a file", (folder_.Path() / "file" / "save").string()},
      {"a link in place of the lock file", linked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FolderLock lock(c.folder);
    EXPECT_EQ(lock.GetState(), FolderLock::State::Unavailable);
    EXPECT_FALSE(lock.Problem().empty());
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "elsewhere"));
}

}  // namespace
