// A screenshot's file is tried before the first frame: where none can be written the run is
// refused at once, and trying leaves no file behind and an existing one as it was.
#include "app/ScreenshotFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenshotFile, APlaceThatCannotTakeTheFileIsRefusedWithTheReason) {
  TestSupport::TemporaryFolder folder("pairadise-screenshot");
  fs::create_directories(folder.Path() / "folder.png");
  std::ofstream(folder.Path() / "file") << "not a folder";
  const struct {
    const char* what;
    fs::path path;
    const char* reason;
  } cases[] = {
      {"a missing folder", folder.Path() / "missing" / "shot.png", "No such file or directory"},
      {"a folder of that name", folder.Path() / "folder.png", "Is a directory"},
      {"a file where a folder should be", folder.Path() / "file" / "shot.png", "Not a directory"},
      {"a name too long", folder.Path() / (std::string(300, 'x') + ".png"), "File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScreenshotFileProblem(c.path), c.reason);
  }
}

TEST(ScreenshotFile, TryingAGoodPlaceLeavesNoFileAndAnEarlierOneAsItWas) {
  TestSupport::TemporaryFolder folder("pairadise-screenshot");
  const fs::path fresh = folder.Path() / "fresh.png";
  EXPECT_EQ(ScreenshotFileProblem(fresh), "");
  EXPECT_FALSE(fs::exists(fresh));

  const fs::path earlier = folder.Path() / "earlier.png";
  std::ofstream(earlier) << "the earlier picture";
  EXPECT_EQ(ScreenshotFileProblem(earlier), "");
  std::ifstream in(earlier);
  std::ostringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), "the earlier picture");
}

}  // namespace
