// A throw-away content folder for one test: write files and PNGs into it, point the
// engine's resources at it, and remove it afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/render/Texture.h"
#include "tests/TemporaryFolder.h"

namespace EngineTest {

class ContentFolder {
 public:
  ContentFolder() : folder_("pairadise-content"), root_(folder_.Path()) {
    Engine::Resources::SetContentDirectory(root_);
  }
  ~ContentFolder() {
    if (const auto usual = Engine::Resources::FindContentDirectory().found) {
      Engine::Resources::SetContentDirectory(*usual);
    }
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  void WriteText(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  // A PNG of one colour (0xAARRGGBB) at <root>/<name>.
  void WritePng(const std::string& name, int width, int height, std::uint32_t argb) const {
    const std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), argb);
    std::string error;
    ASSERT_TRUE(Engine::Texture::FromPixels(width, height, pixels)->SavePng(path.string(), error)) << error;
  }

 private:
  TestSupport::TemporaryFolder folder_;
  std::filesystem::path root_;
};

}  // namespace EngineTest
