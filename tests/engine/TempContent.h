// A content folder made for one test in the system's temporary folder, used as the game's
// content folder from the start of the test and removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/resources/Resources.h"

namespace EngineTest {

class TempContent {
 public:
  TempContent() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string unique = std::string(info ? info->test_suite_name() : "suite") + "_" +
                         (info ? info->name() : "test") + "_" + std::to_string(counter_++);
    for (char& c : unique) {
      if (c == '/') c = '_';
    }
    root_ = std::filesystem::temp_directory_path() / ("pairadise_test_" + unique);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(Dir());
    Engine::Resources::SetContentDirectory(Dir());
  }
  ~TempContent() {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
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
  static inline int counter_ = 0;
  std::filesystem::path root_;
};

}  // namespace EngineTest
