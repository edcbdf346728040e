// The copies a picture's regions are drawn from in software: a size that holds gets a copy
// of exactly that size, made once; a size that keeps changing is drawn from a few copies at
// fixed sizes a little larger, so however it moves nothing is shrunk again frame after frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/ScaledCopies.h"
#include "engine/render/Shrinking.h"

namespace {

using Engine::PixelImage;
using Engine::PixelRegion;
using Engine::ScaledCopies;

std::shared_ptr<const PixelImage> Gradient(int width, int height) {
  auto picture = std::make_shared<PixelImage>();
  picture->width = width;
  picture->height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture->pixels.push_back(0xff000000u | static_cast<std::uint32_t>(x % 256) << 16 |
                                static_cast<std::uint32_t>(y % 256) << 8);
    }
  }
  return picture;
}

struct Size {
  int width;
  int height;
};

TEST(ScaledCopies, AChangingLengthIsDrawnFromTheNextLargerFixedStep) {
  struct Case {
    int full, length, step;
  };
  // 200 * 2^(-k/4), rounded: 200, 168, 141, 119, 100, 84, ...
  const Case cases[] = {
      {200, 200, 200}, {200, 199, 200}, {200, 168, 168}, {200, 167, 168}, {200, 120, 141}, {200, 119, 119},
      {200, 101, 119}, {200, 100, 100}, {200, 1, 1},     {3, 2, 2},       {1, 1, 1},       {640, 321, 381},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaledCopies::StepAtLeast(c.full, c.length), c.step) << c.full << " to " << c.length;
  }
}

// Each motion is played for its frames; from `settled` on, nothing may be shrunk any more,
// and every copy handed out must be the size asked for or at most a step larger.
TEST(ScaledCopies, AMovingSizeStopsBeingShrunkOnceItsStepsAreMade) {
  constexpr double PI = 3.14159265358979;
  struct Case {
    const char* what;
    std::function<std::vector<Size>(int frame)> sizes;  // drawn in that frame
    int frames;
    int settled;
  };
  const Case cases[] = {
      {"still", [](int) { return std::vector<Size>{{120, 80}}; }, 200, 1},
      {"two still sizes in each frame", [](int) { return std::vector<Size>{{120, 80}, {60, 40}}; }, 200, 1},
      {"a bounce, a pixel a frame",
       [&](int f) {
         const int grow = static_cast<int>(std::lround(20.0 * std::fabs(std::sin(PI * f / 40.0))));
         return std::vector<Size>{{150 + grow, 100 + grow / 2}};
       },
       400, 41},
      {"a face breathing through twenty widths",
       [](int f) { return std::vector<Size>{{100 + (f / 3) % 20, 90}}; }, 400, 61},
      {"a blink squashing the height only",
       [](int f) { return std::vector<Size>{{80, 20 + std::abs(f % 24 - 12) * 4}}; }, 300, 25},
      {"a picture popping up from nothing, again and again",
       [](int f) { return std::vector<Size>{{std::max(1, (f % 30) * 6), std::max(1, (f % 30) * 5)}}; }, 300, 31},
  };
  const auto picture = Gradient(200, 150);
  const PixelRegion whole{0, 0, 200, 150};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScaledCopies copies;
    std::uint64_t shrinksWhenSettled = 0;
    for (int frame = 0; frame < c.frames; ++frame) {
      ScaledCopies::NextFrame();
      if (frame == c.settled) {
        shrinksWhenSettled = Engine::ShrinksMade();
      }
      for (const Size& size : c.sizes(frame)) {
        const auto copy = copies.Get(picture, whole, size.width, size.height);
        ASSERT_TRUE(copy);
        const bool asAsked = copy->width == size.width && copy->height == size.height;
        const bool onStep = copy->width == ScaledCopies::StepAtLeast(200, size.width) &&
                            copy->height == ScaledCopies::StepAtLeast(150, size.height);
        EXPECT_TRUE(asAsked || onStep) << copy->width << " x " << copy->height << " for " << size.width << " x "
                                       << size.height << " in frame " << frame;
      }
    }
    EXPECT_EQ(Engine::ShrinksMade(), shrinksWhenSettled);
  }
}

// Drawn exactly as before wherever the picture stands still: when it is first shown, and
// once a size it stops at has held a while (a third of a second).
TEST(ScaledCopies, ASizeThatHoldsIsDrawnFromACopyOfExactlyThatSize) {
  struct Case {
    const char* what;
    int movingFrames;  // before it stops at 111 x 77
    int heldFrames;
    int awayFrames;  // then drawn once more
    bool exact;
  };
  const Case cases[] = {
      {"shown still from the first frame", 0, 1, 0, true},
      {"just stopped", 30, 5, 0, false},
      {"stopped a third of a second ago", 30, 21, 0, true},
      {"shown again after being away, though it had only just stopped", 30, 5, 10, true},
  };
  const auto picture = Gradient(200, 150);
  const PixelRegion region{10, 5, 180, 140};
  const PixelImage expected = Engine::Shrunk(*picture, 10, 5, 180, 140, 111, 77);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScaledCopies copies;
    for (int frame = 0; frame < c.movingFrames; ++frame) {
      ScaledCopies::NextFrame();
      copies.Get(picture, region, 60 + frame * 3, 40 + frame * 2);
    }
    std::shared_ptr<const PixelImage> copy;
    for (int frame = 0; frame < c.heldFrames; ++frame) {
      ScaledCopies::NextFrame();
      copy = copies.Get(picture, region, 111, 77);
    }
    if (c.awayFrames > 0) {
      for (int away = 0; away <= c.awayFrames; ++away) {
        ScaledCopies::NextFrame();
      }
      copy = copies.Get(picture, region, 111, 77);
    }
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width == 111 && copy->height == 77, c.exact) << copy->width << " x " << copy->height;
    if (c.exact) {
      EXPECT_EQ(copy->pixels, expected.pixels);
    }
  }
}

// A dialog's pop-in leaves a score of copies behind; once nothing has drawn them for ten
// seconds they go, and the picture shown again is drawn sharp at once.
TEST(ScaledCopies, CopiesNoFrameDrawsForTenSecondsGo) {
  const auto picture = Gradient(200, 150);
  const PixelRegion whole{0, 0, 200, 150};
  ScaledCopies copies;
  for (int frame = 0; frame < 30; ++frame) {
    ScaledCopies::NextFrame();
    copies.Get(picture, whole, 20 + frame * 6, 15 + frame * 4);
  }
  EXPECT_GT(copies.Bytes(), 0u);
  for (int frame = 0; frame < 9 * 60; ++frame) {
    ScaledCopies::NextFrame();
  }
  EXPECT_GT(copies.Bytes(), 0u) << "gone within nine seconds";
  for (int frame = 0; frame < 2 * 60; ++frame) {
    ScaledCopies::NextFrame();
  }
  EXPECT_EQ(copies.Bytes(), 0u);
  ScaledCopies::NextFrame();
  const auto copy = copies.Get(picture, whole, 111, 77);
  EXPECT_EQ(copy->width, 111);
  EXPECT_EQ(copy->height, 77);
}

}  // namespace
