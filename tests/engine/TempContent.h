// A content folder made for one test in the system's temporary folder (its own, see
// TemporaryFolder), used as the game's content folder from the start of the test and removed
// afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/resources/Resources.h"
#include "tests/TemporaryFolder.h"

namespace EngineTest {

class TempContent {
 public:
  TempContent() : folder_("pairadise-content"), root_(folder_.Path()) {
    std::filesystem::create_directories(Dir());
    Engine::Resources::SetContentDirectory(Dir());
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // The content folder; its parent holds files a test wants to keep out of reach.
  std::filesystem::path Dir() const { return root_ / "content"; }
  std::filesystem::path Root() const { return root_; }

  void Write(std::string_view name, std::string_view data) const { WriteAt(Dir() / name, data); }
  static void WriteAt(const std::filesystem::path& path, std::string_view data) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }

 private:
  TestSupport::TemporaryFolder folder_;
  std::filesystem::path root_;
};

}  // namespace EngineTest
