#include "engine/sdl/WindowGeometry.h"

#include <gtest/gtest.h>

namespace {

using Engine::ScreenSize;
using Engine::Vec2;

TEST(WindowGeometry, ANewWindowIsTheLargest16By10ThatFits85PercentOfTheUsableArea) {
  struct Case {
    ScreenSize usable;
    ScreenSize window;
  };
  const Case cases[] = {
      {{1920, 1040}, {1408, 880}},   // a full-HD desktop under a task bar: the height limits
      {{2560, 1415}, {1920, 1200}},  // a 1440p desktop
      {{1366, 728}, {976, 610}},     // a small laptop
      {{3840, 2160}, {2928, 1830}},  // a 4K display
      {{1080, 1900}, {912, 570}},    // a portrait display: the width limits
      {{2520, 1080}, {1456, 910}},   // 21:9
      {{10, 5}, {1, 1}},             // too small for one step: still a window
      {{0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.usable.width) + " x " + std::to_string(c.usable.height));
    const ScreenSize size = Engine::FittingWindowSize(c.usable);
    EXPECT_EQ(size.width, c.window.width);
    EXPECT_EQ(size.height, c.window.height);
    EXPECT_LE(size.width, c.usable.width * 0.85f + 1.0f);
    EXPECT_LE(size.height, c.usable.height * 0.85f + 1.0f);
  }
}

// On a high-density display SDL reports the pointer in the window's units and the game
// draws in pixels; a press must land on the pixel it was over.
TEST(WindowGeometry, PointerPositionsAreScaledToDrawablePixelsWithTheOriginAtTheBottom) {
  struct Case {
    const char* display;
    Vec2 point;
    ScreenSize window;
    ScreenSize drawable;
    Vec2 pixels;
  };
  const Case cases[] = {
      {"standard", {100, 50}, {1280, 800}, {1280, 800}, {100, 750}},
      {"double density", {100, 50}, {1280, 800}, {2560, 1600}, {200, 1500}},
      {"one and a half", {640, 400}, {1280, 800}, {1920, 1200}, {960, 600}},
      {"top left corner", {0, 0}, {1280, 800}, {2560, 1600}, {0, 1600}},
      {"bottom right corner", {1280, 800}, {1280, 800}, {2560, 1600}, {2560, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    const Vec2 pixels = Engine::WindowPointToPixels(c.point, c.window, c.drawable);
    EXPECT_FLOAT_EQ(pixels.x, c.pixels.x);
    EXPECT_FLOAT_EQ(pixels.y, c.pixels.y);
  }
}

}  // namespace
