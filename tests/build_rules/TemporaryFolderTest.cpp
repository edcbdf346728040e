// A test's own folder: never shared, and never replaced by another when none can be made.
#include "tests/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using TestSupport::TemporaryFolder;

// Both folders are alive at once, so the same prefix still has to give two different paths. The
// paths are copied out of the block because the checks after it run when a and b are already
// destroyed.
TEST(TemporaryFolder, FoldersOfOnePrefixAreDistinctAndGoneAfterwards) {
  std::filesystem::path first;
  std::filesystem::path second;
  {
    const TemporaryFolder a("pairadise-folder-test");
    const TemporaryFolder b("pairadise-folder-test");
    first = a.Path();
    second = b.Path();
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::is_directory(first));
    EXPECT_TRUE(std::filesystem::is_directory(second));
    EXPECT_TRUE(std::filesystem::is_empty(first));
    // Gives the first folder a nested tree while the second stays empty, so the checks below cover
    // the removal of a full folder and of an empty one.
    std::filesystem::create_directories(first / "nested" / "deeper");
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(second));
}

// Restores TMPDIR as the test found it.
class TemporaryFolderWithoutATemporaryFolder : public testing::Test {
 protected:
  void SetUp() override {
    // When TMPDIR is not set, getenv returns null and saved_ stays empty, which makes TearDown
    // unset the variable instead of setting it.
    if (const char* value = std::getenv("TMPDIR")) {
      saved_ = value;
    }
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  std::optional<std::string> saved_;
};

TEST_F(TemporaryFolderWithoutATemporaryFolder, ThrowsInsteadOfUsingAnotherFolder) {
  // Must be made before TMPDIR changes, since it holds both unusable paths of the loop below.
  const TemporaryFolder outside("pairadise-folder-test");
  const std::filesystem::path missing = outside.Path() / "missing";
  const std::filesystem::path file = outside.Path() / "a-file";
  { std::ofstream(file) << "not a folder"; }
  // One path does not exist and the other is a plain file, two different reasons why no folder can
  // be made inside.
  for (const auto& tmpdir : {missing, file}) {
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
    EXPECT_THROW(TemporaryFolder("pairadise-folder-test"), std::runtime_error) << tmpdir;
  }
}

}  // namespace
