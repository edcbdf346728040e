// The built pictures: the pipeline turns every SVG into a PNG, and no character or effect is
// cut off at the edge of its canvas (a clipped outline shows as a straight cut in the game).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(PAIRADISE_SOURCE_CONTENT_DIR) / "art";
const fs::path kBuilt = fs::path(PAIRADISE_BUILT_CONTENT_DIR) / "art";

constexpr std::uint32_t MAX_EDGE_ALPHA = 40;

std::uint32_t Alpha(std::uint32_t argb) { return argb >> 24; }

// The most opaque pixel along each edge of the picture: top, bottom, left, right.
std::array<std::uint32_t, 4> EdgeAlpha(const Engine::Texture& picture) {
  std::array<std::uint32_t, 4> edges{};
  const int w = picture.Width();
  const int h = picture.Height();
  for (int x = 0; x < w; ++x) {
    edges[0] = std::max(edges[0], Alpha(picture.PixelAt(x, 0)));
    edges[1] = std::max(edges[1], Alpha(picture.PixelAt(x, h - 1)));
  }
  for (int y = 0; y < h; ++y) {
    edges[2] = std::max(edges[2], Alpha(picture.PixelAt(0, y)));
    edges[3] = std::max(edges[3], Alpha(picture.PixelAt(w - 1, y)));
  }
  return edges;
}

TEST(ContentPictures, EverySvgIsBuiltIntoAPng) {
  std::size_t sources = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    if (entry.path().extension() != ".svg") continue;
    ++sources;
    fs::path built = kBuilt / fs::relative(entry.path(), kSources);
    built.replace_extension(".png");
    EXPECT_TRUE(fs::exists(built)) << "no " << built;
  }
  EXPECT_GT(sources, 0u);
}

TEST(ContentPictures, CharactersAndEffectsAreNotCutOffAtTheirCanvasEdge) {
  // The tongue starts at the anteater's mouth: its left edge is its root by design.
  const std::set<std::string> rootedAtTheirEdge = {"anteater/tongue"};
  const std::array<const char*, 4> edgeNames = {"top", "bottom", "left", "right"};
  std::size_t checked = 0;
  for (const std::string group : {"fruit0", "fruit1", "fruit2", "fruit3", "fruit4", "fruit5", "fruit6", "fruit7",
                                  "faces", "hedgehog", "anteater", "effects"}) {
    for (const auto& entry : fs::directory_iterator(kBuilt / group)) {
      if (entry.path().extension() != ".png") continue;
      const std::string sprite = group + "/" + entry.path().stem().string();
      if (rootedAtTheirEdge.count(sprite)) continue;
      std::string error;
      const auto picture = Engine::Texture::LoadFile(entry.path().string(), error);
      ASSERT_TRUE(picture) << sprite << ": " << error;
      const auto edges = EdgeAlpha(*picture);
      for (std::size_t side = 0; side < edges.size(); ++side) {
        EXPECT_LE(edges[side], MAX_EDGE_ALPHA) << sprite << " is cut off at its " << edgeNames[side] << " edge";
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
