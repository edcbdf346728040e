// Shrinking a region of a picture for the software painter: every target pixel is the
// rounded average of the source pixels it covers, whatever the sizes, and the copies made
// for a texture's regions are kept while it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/Shrinking.h"
#include "engine/render/Texture.h"

namespace {

// Makes a picture that looks random but is the same on each run, so a failure can be repeated.
Engine::PixelImage Noise(int width, int height) {
  Engine::PixelImage picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
  std::uint32_t state = 12345u;
  for (std::uint32_t& pixel : picture.pixels) {
    // The unsigned product wraps modulo 2^32 by the rules of the language, and the generator
    // relies on it.
    state = state * 1664525u + 1013904223u;
    const std::uint32_t alpha = state >> 24;
    // Premultiplied: no channel above the alpha.
    auto channel = [&](int shift) { return ((state >> shift) & 0xffu) * alpha / 255u; };
    // With an alpha of 128, a raw channel of 200 becomes 200 * 128 / 255 = 100, and the highest,
    // 255, becomes 128, the alpha itself.
    pixel = (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
  }
  return picture;
}

// The average written out plainly, one target pixel at a time, dividing.
std::uint32_t PlainAverage(const Engine::PixelImage& picture, int x, int y, int sourceWidth, int sourceHeight,
                           int width, int height, int tx, int ty) {
  // Each target pixel covers the source from its own scaled start up to the start of the next,
  // both cut down to whole pixels, so when shrinking the spans meet without gap or overlap. From
  // 300 to 131 the step is about 2.29: target 1 covers columns 2 and 3, target 2 covers 4 and 5,
  // target 3 covers 6 to 8. The results are compared exactly, so a change in how these bounds are
  // rounded shows up as wrong pixels.
  const float stepX = static_cast<float>(sourceWidth) / static_cast<float>(width);
  const float stepY = static_cast<float>(sourceHeight) / static_cast<float>(height);
  const int x0 = x + static_cast<int>(static_cast<float>(tx) * stepX);
  // Keeps at least one source pixel in the span, even if both ends are cut down to the same
  // column.
  const int x1 = std::max(x0 + 1, x + static_cast<int>(static_cast<float>(tx + 1) * stepX));
  const int y0 = y + static_cast<int>(static_cast<float>(ty) * stepY);
  const int y1 = std::max(y0 + 1, y + static_cast<int>(static_cast<float>(ty + 1) * stepY));
  std::uint64_t sums[4] = {0, 0, 0, 0};
  std::uint64_t count = 0;
  // Clipping to the picture comes after the span is worked out, so a region may hang over an edge.
  // Pixels beyond it are not counted at all, and so do not dilute the average.
  for (int sy = std::max(y0, 0); sy < std::min(y1, picture.height); ++sy) {
    for (int sx = std::max(x0, 0); sx < std::min(x1, picture.width); ++sx) {
      const std::uint32_t p = picture.pixels[static_cast<std::size_t>(sy * picture.width + sx)];
      for (int c = 0; c < 4; ++c) {
        sums[c] += (p >> (8 * c)) & 0xffu;
      }
      ++count;
    }
  }
  std::uint32_t pixel = 0;
  // When the span lies wholly outside the picture, count is 0: the loop is skipped, nothing is
  // divided by zero, and the pixel stays transparent.
  for (int c = 0; c < 4 && count > 0; ++c) {
    // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3,
    // where plain division would give 2.
    pixel |= static_cast<std::uint32_t>((sums[c] + count / 2) / count) << (8 * c);
  }
  return pixel;
}

TEST(Shrinking, EveryTargetPixelIsTheRoundedAverageOfTheSourcePixelsItCovers) {
  const Engine::PixelImage picture = Noise(300, 220);
  struct Case {
    const char* what;
    int x, y, sourceWidth, sourceHeight, width, height;
  };
  // The sizes range from one source pixel per target pixel to all 300 * 220 = 66000 in a single
  // one. The region at 250, 200 runs to 350, 260 and loses what lies past 300 and 220; the one at
  // 400, 300 has no source pixels at all.
  const Case cases[] = {
      {"the same size", 0, 0, 300, 220, 300, 220},
      {"by uneven ratios", 0, 0, 300, 220, 131, 97},
      {"a region inside", 37, 11, 150, 120, 61, 53},
      {"a region reaching past the edges", 250, 200, 100, 60, 33, 21},
      {"wholly outside", 400, 300, 50, 50, 10, 10},
      {"to one pixel, past the multiplying average's range", 0, 0, 300, 220, 1, 1},
      {"to a few pixels", 0, 0, 300, 220, 3, 2},
      {"one axis only", 0, 0, 300, 220, 300, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Engine::PixelImage shrunk = Engine::Shrunk(picture, c.x, c.y, c.sourceWidth, c.sourceHeight, c.width, c.height);
    ASSERT_EQ(shrunk.width, c.width);
    ASSERT_EQ(shrunk.height, c.height);
    // Mismatches are counted and checked once, so a broken average gives one failure per case and
    // not one for each pixel.
    int wrong = 0;
    for (int ty = 0; ty < c.height; ++ty) {
      for (int tx = 0; tx < c.width; ++tx) {
        const std::uint32_t expected =
            PlainAverage(picture, c.x, c.y, c.sourceWidth, c.sourceHeight, c.width, c.height, tx, ty);
        wrong += shrunk.pixels[static_cast<std::size_t>(ty * c.width + tx)] != expected ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(Shrinking, ACopyKnowsWhetherItIsWhollyTransparent) {
  Engine::PixelImage picture{8, 8, std::vector<std::uint32_t>(64, 0u)};
  EXPECT_TRUE(Engine::Shrunk(picture, 0, 0, 8, 8, 3, 3).clear);
  picture.pixels[63] = 0x01010101u;  // faint, but it adds to what is under it
  // Copied at full size so that the faint pixel survives. In a 3 by 3 copy it would share its
  // target with eight empty pixels and round away: (1 + 4) / 9 = 0.
  EXPECT_FALSE(Engine::Shrunk(picture, 0, 0, 8, 8, 8, 8).clear);
  EXPECT_TRUE(Engine::Shrunk(picture, 0, 0, 4, 4, 2, 2).clear);  // the faint pixel is outside the region
}

TEST(Shrinking, TheNineRegionsOfAFramedPictureAreScaledOnceWhileTheyAreDrawnFrameAfterFrame) {
  const Engine::PixelImage noise = Noise(100, 100);
  const auto texture = Engine::Texture::FromPixels(100, 100, noise.pixels);
  ASSERT_TRUE(texture);
  // The three bands cover 0 to 47, 48 to 51 and 52 to 99, the whole picture. The four corners have
  // equal source and target sizes and differ only in position, so a copy has to be told apart by
  // where it was taken from as well.
  const int from[] = {0, 48, 52};
  const int size[] = {48, 4, 48};
  std::vector<std::shared_ptr<const Engine::PixelImage>> first;
  for (int frame = 0; frame < 3; ++frame) {
    std::size_t part = 0;
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column, ++part) {
        auto copy = texture->PremultipliedScaled(from[column], from[row], size[column], size[row], size[column] / 2 + 1,
                                                 size[row] / 2 + 1);
        if (frame == 0) {
          // Holding the pointers keeps the first copies alive, so a new copy cannot land at an old
          // address and pass for the same one.
          first.push_back(copy);
        } else {
          // Compares pointers, not pixels: an equal picture made afresh would still fail.
          EXPECT_EQ(copy, first[part]) << "part " << part << " made again in frame " << frame;
        }
      }
    }
  }
}

}  // namespace
