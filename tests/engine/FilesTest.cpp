/*
 * Checks file handling against real files in a temporary folder: joining paths, choosing the data
 * directory, atomic and plain writes, bounded reads, deletion and free names for files kept aside.
 * The fixture supplies the folder and small helpers that build and read content with the standard
 * library, so a result is not judged by the code that produced it. The data directory and the
 * before-rename hook outlive the call that sets them, so the fixture clears both after each test.
 * Failures are checked through the return value, the error text and, in one test, errno.
 */
#include "engine/files/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/TemporaryFolder.h"

namespace {

namespace Files = Engine::Files;

class FilesTest : public ::testing::Test {
 protected:
  // Both settings outlast the test that made them. Clearing them here also covers a test that left
  // early on a failed ASSERT, whose hook would otherwise stop the next test's atomic writes.
  ~FilesTest() override {
    Files::SetBeforeRenameHook({});
    Files::SetDataDirectory({});
  }
  std::string Path(const std::string& name) const { return Files::Join(dir_, name); }
  // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
  // proves that the file exists.
  static std::string Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

  // Must stay above dir_: members are initialised in the order they are declared, and dir_ takes
  // its value from this folder.
  TestSupport::TemporaryFolder folder_{"pairadise-files"};
  std::string dir_ = folder_.Path().string();
};

TEST_F(FilesTest, JoinsPathsWithOneSeparator) {
  EXPECT_EQ(Files::Join("/a/b", "saveGame.dat"), "/a/b/saveGame.dat");
  EXPECT_EQ(Files::Join("/a/b/", "saveGame.dat"), "/a/b/saveGame.dat");
  // An empty folder adds no separator; "/saveGame.dat" would point at the root of the file system
  // instead of a relative name.
  EXPECT_EQ(Files::Join("", "saveGame.dat"), "saveGame.dat");
}

TEST_F(FilesTest, TheDataDirectoryCanBeChosenAndEndsInASeparator) {
  Files::SetDataDirectory(dir_);
  EXPECT_EQ(Files::DataDirectory(), dir_ + "/");
  // An empty path takes the choice back, and the default directory that then applies must end in a
  // separator too.
  Files::SetDataDirectory({});
  EXPECT_NE(Files::DataDirectory(), dir_ + "/");
  EXPECT_EQ(Files::DataDirectory().back(), '/');
}

TEST_F(FilesTest, AnAtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  std::string error;
  // The first content is the longer one on purpose: writing over it without shortening the file
  // would leave "newuch longer old content".
  ASSERT_TRUE(Files::WriteAtomically(Path("f"), Bytes("a much longer old content"), error)) << error;
  ASSERT_TRUE(Files::WriteAtomically(Path("f"), Bytes("new"), error)) << error;
  EXPECT_EQ(Content(Path("f")), "new");
  EXPECT_FALSE(Files::Exists(Path("f.tmp")));
}

TEST_F(FilesTest, AWriteStoppedBeforeItsRenameKeepsTheOldContent) {
  std::string error;
  ASSERT_TRUE(Files::WriteAtomically(Path("f"), Bytes("old"), error));
  // The hook is called with the temporary file's path once the new content is in it. Returning
  // false makes the write fail before the rename, so the target still holds its old bytes.
  Files::SetBeforeRenameHook([](const std::string& temporary) {
    EXPECT_EQ(Content(temporary), "new");
    return false;
  });
  EXPECT_FALSE(Files::WriteAtomically(Path("f"), Bytes("new"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Content(Path("f")), "old");
}

TEST_F(FilesTest, FailuresAreReportedNeverRaised) {
  std::ofstream(Path("file")) << "x";
  std::string error;
  // "file" is a regular file, so nothing can exist below it. Writing or creating a folder there
  // fails, while reading there counts as Missing, just like a name that is absent.
  EXPECT_FALSE(Files::WriteAtomically(Path("file") + "/inside", Bytes("x"), error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_FALSE(Files::CreateDirectories(Path("file") + "/sub", error));
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(Files::Read(Path("missing"), bytes, 100, error), Files::ReadOutcome::Missing);
  EXPECT_EQ(Files::Read(Path("file") + "/inside", bytes, 100, error), Files::ReadOutcome::Missing);
  // Deleting what is not there succeeds, since the wanted state is already reached; renaming it
  // fails, as there is nothing to move.
  EXPECT_TRUE(Files::Delete(Path("missing"), error));
  EXPECT_FALSE(Files::Rename(Path("missing"), Path("other"), error));
}

// The player is told "the disk is full" or "read-only" from errno; it used to be whatever the
// clean-up after the failure left in it.
TEST_F(FilesTest, AFailedWriteLeavesTheSystemsReasonInErrno) {
  std::ofstream(Path("file")) << "x";
  // A folder takes the temporary name that a write to "blocked" needs, which gives the EISDIR case
  // below.
  std::filesystem::create_directory(Path("blocked.tmp"));
  struct Case {
    const char* what;
    std::function<bool(std::string&)> write;
    int code;
  };
  // Builds a write whose hook puts the given code in errno and then stops it, imitating a disk
  // failure just before the rename. With 0 the hook leaves errno alone, and the write is expected
  // to supply ECANCELED itself. The hook is taken out again before returning, so it cannot stop
  // another case.
  const auto stoppedWith = [this](int code) {
    return [this, code](std::string& error) {
      Files::SetBeforeRenameHook([code](const std::string&) {
        if (code != 0) {
          errno = code;
        }
        return false;
      });
      const bool written = Files::WriteAtomically(Path("f"), Bytes("new"), error);
      Files::SetBeforeRenameHook({});
      return written;
    };
  };
  const Case cases[] = {
      {"a folder under a file",
       [this](std::string& error) { return Files::CreateDirectories(Path("file") + "/sub", error); }, ENOTDIR},
      {"a file in a file",
       [this](std::string& error) { return Files::WriteAtomically(Path("file") + "/f", Bytes("x"), error); }, ENOTDIR},
      {"a folder at the temporary name",
       [this](std::string& error) { return Files::WriteAtomically(Path("blocked"), Bytes("x"), error); }, EISDIR},
      {"a full disk before the rename", stoppedWith(ENOSPC), ENOSPC},
      {"a read-only disk before the rename", stoppedWith(EROFS), EROFS},
      {"a hook that says nothing", stoppedWith(0), ECANCELED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // Cleared for each case, so that a code left by the case before cannot pass for this one's.
    errno = 0;
    EXPECT_FALSE(c.write(error));
    EXPECT_EQ(errno, c.code) << std::strerror(errno);
    EXPECT_FALSE(error.empty());
  }
}

// The number goes before the suffix and starts at 2: save.dat.bad, save.dat.2.bad and so on.
TEST_F(FilesTest, EachFileKeptAsideGetsAFreeName) {
  const std::string path = Path("save.dat");
  EXPECT_EQ(Files::FreeAsideName(path, ".bad"), path + ".bad");
  std::ofstream(path + ".bad") << "first";
  EXPECT_EQ(Files::FreeAsideName(path, ".bad"), path + ".2.bad");
  // A link to nothing still occupies its name, although a check that follows links would call it
  // free. The folder made next occupies 3, so the first free number is 4.
  std::filesystem::create_symlink(Path("nothing"), path + ".2.bad");
  std::filesystem::create_directory(path + ".3.bad");
  EXPECT_EQ(Files::FreeAsideName(path, ".bad"), path + ".4.bad");
}

TEST_F(FilesTest, ReadsWholeFilesUpToALimit) {
  std::ofstream(Path("f"), std::ios::binary) << std::string(40000, 'z');
  std::vector<std::uint8_t> bytes;
  std::string error;
  // The limit is inclusive: 40000 bytes pass a limit of 40000 and fail one of 39999. The refused
  // read must also empty the vector, which still holds the bytes of the first.
  ASSERT_EQ(Files::Read(Path("f"), bytes, 40000, error), Files::ReadOutcome::Read) << error;
  EXPECT_EQ(bytes.size(), 40000u);
  EXPECT_EQ(Files::Read(Path("f"), bytes, 39999, error), Files::ReadOutcome::TooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_NE(error.find("larger than"), std::string::npos);
}

TEST_F(FilesTest, CreatesNestedDirectoriesAndDeletesFiles) {
  std::string error;
  ASSERT_TRUE(Files::CreateDirectories(Path("a/b/c"), error)) << error;
  // Creating folders that already exist is a success, so callers need not check first.
  ASSERT_TRUE(Files::CreateDirectories(Path("a/b/c"), error)) << error;
  std::ofstream(Path("a/b/c/f")) << "x";
  EXPECT_TRUE(Files::Exists(Path("a/b/c/f")));
  EXPECT_TRUE(Files::Delete(Path("a/b/c/f"), error));
  EXPECT_FALSE(Files::Exists(Path("a/b/c/f")));
}

// Opening a pipe for reading used to wait for a writer, and the game hung at start-up.
TEST_F(FilesTest, APipeAFolderOrALinkToThemIsRefusedAtOnceAsNotARegularFile) {
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink(Path("pipe"), Path("link-to-pipe"));
  std::filesystem::create_directory(Path("folder"));
  for (const char* name : {"pipe", "link-to-pipe", "folder"}) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_EQ(Files::Read(Path(name), bytes, 100, error), Files::ReadOutcome::NotARegularFile) << name;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
}

TEST_F(FilesTest, ATemporaryFileLeftByACrashIsRemovedBeforeTheNextWrite) {
  // The leftover is longer than the new content, so any of it that survived would show in the
  // final file.
  std::ofstream(Path("f.tmp"), std::ios::binary) << std::string(5000, 'x');
  std::string error;
  ASSERT_TRUE(Files::WriteAtomically(Path("f"), Bytes("new"), error)) << error;
  EXPECT_EQ(Content(Path("f")), "new");
  EXPECT_FALSE(Files::Exists(Path("f.tmp")));
}

// A link planted under the temporary name used to be followed, and its target overwritten.
TEST_F(FilesTest, ALinkPlantedAtTheTemporaryNameIsRemovedNeverFollowed) {
  std::ofstream(Path("victim"), std::ios::binary) << "precious";
  std::filesystem::create_symlink(Path("victim"), Path("f.tmp"));
  // This link's target does not exist, so a write that followed it would create "nowhere" instead
  // of overwriting something.
  std::filesystem::create_symlink(Path("nowhere"), Path("g.tmp"));
  std::string error;
  ASSERT_TRUE(Files::WriteAtomically(Path("f"), Bytes("new"), error)) << error;
  ASSERT_TRUE(Files::WriteAtomically(Path("g"), Bytes("new"), error)) << error;
  EXPECT_EQ(Content(Path("victim")), "precious");
  EXPECT_FALSE(Files::Exists(Path("nowhere")));
  EXPECT_EQ(Content(Path("f")), "new");
  // symlink_status looks at the entry itself and not at what it leads to, so this would fail if
  // the link had been renamed into place.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Path("f"))));
}

TEST_F(FilesTest, AFolderAtTheTemporaryNameFailsTheWriteAndKeepsTheOldFile) {
  std::string error;
  ASSERT_TRUE(Files::WriteAtomically(Path("f"), Bytes("old"), error)) << error;
  std::filesystem::create_directory(Path("f.tmp"));
  // With a file inside, the folder holds something that could be lost; the failed write must leave
  // both as they were.
  std::ofstream(Path("f.tmp/inside")) << "someone's";
  EXPECT_FALSE(Files::WriteAtomically(Path("f"), Bytes("new"), error));
  EXPECT_NE(error.find("a folder is in the way"), std::string::npos) << error;
  EXPECT_EQ(Content(Path("f")), "old");
  EXPECT_EQ(Content(Path("f.tmp/inside")), "someone's");
}

TEST_F(FilesTest, APlainWriteReportsEveryFailureItMeets) {
  std::string error;
  ASSERT_TRUE(Files::Write(Path("picture"), Bytes("png"), error)) << error;
  EXPECT_EQ(Content(Path("picture")), "png");
  // On Linux /dev/full opens normally but fails each write as if the disk were full, so this
  // reaches the write error. The path below a regular file fails earlier, when the file is to be
  // opened, and so gives the other message.
  EXPECT_FALSE(Files::Write("/dev/full", Bytes("png"), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_FALSE(Files::Write(Path("picture") + "/inside", Bytes("png"), error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
