/*
 * Finds the folder for saved data from XDG_DATA_HOME and HOME, and checks the choice, the folders
 * made and the reason given when there is none. One test passes the two values straight to the
 * rule; the others set the real environment for a while and run the full search. A folder chosen
 * with SetDataDirectory comes before the environment and is state shared by the process, so the
 * fixture clears it before and after each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/files/Files.h"
#include "tests/TemporaryFolder.h"

namespace {

namespace Files = Engine::Files;

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      // Keeps a copy, since the text behind the pointer may not survive the change below. An old
      // value that was empty stays distinct from none at all.
      old_ = old;
    }
    // Null removes the variable, while an empty string sets it to nothing; the tests need both.
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would put the old value back a second time, perhaps in the middle of another test.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest() {
    // An empty path means no chosen folder, so the search goes by the environment.
    Files::SetDataDirectory({});
    std::filesystem::create_directory(home_);
    std::ofstream(file_) << "x";
  }
  ~DataFolderTest() override { Files::SetDataDirectory({}); }

  // Must stay the first member: home_ and file_ are built from its path, and members are
  // initialised in the order they are declared.
  TestSupport::TemporaryFolder folder_{"pairadise-data-folder"};
  std::string home_ = (folder_.Path() / "home").string();
  std::string file_ = (folder_.Path() / "file").string();
};

// An empty XDG_DATA_HOME used to put the folder at the root ("/Pairadise/Pairadise"), a
// relative one below the current folder, and no usable home anywhere into ".".
TEST_F(DataFolderTest, TheBaseFollowsTheXdgRules) {
  struct Case {
    const char* what;
    std::optional<std::string> xdg;   // nullopt: unset
    std::optional<std::string> home;  // nullopt: unset
    std::optional<std::string> expected;
  };
  const std::string xdg = (folder_.Path() / "xdg").string();
  // An absolute XDG_DATA_HOME wins without a look at the disk, so a path under a plain file is
  // still returned. Unset, empty or relative, as with "data", it gives way to the home, which must
  // be absolute and an existing folder. So "/" gives "/.local/share", while "/nonexistent" gives
  // nothing.
  const Case cases[] = {
      {"an absolute XDG_DATA_HOME, even one not made yet", xdg, home_, xdg},
      {"an XDG_DATA_HOME under a file is still the choice", file_ + "/data", home_, file_ + "/data"},
      {"unset: the home's .local/share", std::nullopt, home_, home_ + "/.local/share"},
      {"empty: ignored", "", home_, home_ + "/.local/share"},
      {"relative: ignored", "data", home_, home_ + "/.local/share"},
      {"the root is a home", std::nullopt, "/", "/.local/share"},
      {"a home that is missing is never made", "", "/nonexistent", std::nullopt},
      {"a home that is a file", std::nullopt, file_, std::nullopt},
      {"a relative home", "", "home", std::nullopt},
      {"an empty home", std::nullopt, "", std::nullopt},
      {"no home at all", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An unset variable is passed as null, as getenv would give it, which keeps it apart from an
    // empty one.
    const char* xdgValue = c.xdg ? c.xdg->c_str() : nullptr;
    const char* homeValue = c.home ? c.home->c_str() : nullptr;
    EXPECT_EQ(Files::XdgDataHome(xdgValue, homeValue), c.expected);
  }
}

TEST_F(DataFolderTest, TheGamesFolderIsMadeBelowTheBase) {
  const ScopedVariable xdg("XDG_DATA_HOME", "");
  const ScopedVariable home("HOME", home_.c_str());
  const Files::DataFolder found = Files::FindDataDirectory();
  EXPECT_EQ(found.path, home_ + "/.local/share/Pairadise/Pairadise/");
  EXPECT_TRUE(found.problem.empty()) << found.problem;
  EXPECT_TRUE(std::filesystem::is_directory(found.path));
  EXPECT_EQ(Files::DataDirectory(), found.path);
  // Each folder it made is the player's alone; the home folder itself is left as it was.
  for (const char* made :
       {"/.local", "/.local/share", "/.local/share/Pairadise", "/.local/share/Pairadise/Pairadise"}) {
    SCOPED_TRACE(made);
    // Compared for equality, so any right for the group or others fails as well as a missing one
    // for the owner.
    EXPECT_EQ(std::filesystem::status(home_ + made).permissions(), std::filesystem::perms::owner_all);
  }
}

// Without a folder the game has nowhere to save; it must say so, never fall back to ".".
TEST_F(DataFolderTest, WhereNoFolderCanBeMadeThereIsNoneAndAReason) {
  struct Case {
    const char* what;
    const char* xdg;
    const char* home;
  };
  // Named so that it outlives the table, which holds only a pointer to its text.
  const std::string underFile = file_ + "/data";
  const Case cases[] = {
      {"XDG_DATA_HOME under a file", underFile.c_str(), home_.c_str()},
      {"no usable home", "", "/nonexistent"},
      {"a relative XDG_DATA_HOME and no home", "data", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
    const ScopedVariable home("HOME", c.home);
    const Files::DataFolder found = Files::FindDataDirectory();
    EXPECT_TRUE(found.path.empty()) << found.path;
    EXPECT_FALSE(found.problem.empty());
    EXPECT_TRUE(Files::DataDirectory().empty());
  }
  // Looks at the disk itself: the failed search must not have created the missing home on its way.
  EXPECT_FALSE(std::filesystem::exists("/nonexistent"));
}

TEST_F(DataFolderTest, AChosenFolderIsTakenAsItIsWhateverTheEnvironment) {
  // With both variables unset, the chosen folder is the only possible source of a path.
  const ScopedVariable home("HOME", nullptr);
  const ScopedVariable xdg("XDG_DATA_HOME", nullptr);
  const std::string chosen = (folder_.Path() / "chosen").string();
  Files::SetDataDirectory(chosen);
  EXPECT_EQ(Files::FindDataDirectory().path, chosen + "/");
  // A chosen folder gets its closing slash but is not created by the search, unlike one found
  // through the environment.
  EXPECT_FALSE(std::filesystem::exists(chosen));
}

}  // namespace
