// A folder of its own for one test: made by mkdtemp in the system's temporary folder, so no
// other process shares it (another test case, the same test of another build), and removed
// with everything in it afterwards. When no folder can be made it throws, and the test fails
// instead of going on in a folder that is not its own, such as the player's save folder.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace TestSupport {

class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix) : path_(Make(prefix)) {}
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  static std::filesystem::path Make(std::string_view prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
      throw std::runtime_error("no temporary folder to make a test's folder in: " + error.message());
    }
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make the test's folder " + pattern + ": " + std::strerror(errno));
    }
    return pattern;
  }

  std::filesystem::path path_;
};

}  // namespace TestSupport
