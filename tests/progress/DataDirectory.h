// A fresh, empty data directory for one test, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/Files.h"

namespace SaveTest {

class TemporaryDataDirectory {
 public:
  TemporaryDataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pairadise-save-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    Engine::Files::SetDataDirectory(path_);
  }
  ~TemporaryDataDirectory() {
    Engine::Files::SetDataDirectory({});
    Engine::Files::SetBeforeRenameHook({});
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDataDirectory(const TemporaryDataDirectory&) = delete;
  TemporaryDataDirectory& operator=(const TemporaryDataDirectory&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  std::vector<std::uint8_t> Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

 private:
  std::string path_;
};

}  // namespace SaveTest
