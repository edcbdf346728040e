// A fresh, empty data directory for one test, removed afterwards. The game's data directory
// points at it only once it exists: a test never falls back to the player's save folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "tests/TemporaryFolder.h"

namespace SaveTest {

class TemporaryDataDirectory {
 public:
  TemporaryDataDirectory() : folder_("pairadise-save"), path_(folder_.Path().string()) {
    Engine::Files::SetDataDirectory(path_);
  }
  ~TemporaryDataDirectory() {
    Engine::Files::SetDataDirectory({});
    Engine::Files::SetBeforeRenameHook({});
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
  TestSupport::TemporaryFolder folder_;
  std::string path_;
};

}  // namespace SaveTest
