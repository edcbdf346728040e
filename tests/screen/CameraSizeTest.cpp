// The camera fit: on every screen shape the whole 12.8 x 8 frame of the board and the
// scenery stays in view without stretching, and a resized window is refitted at once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "screen/CameraSize.h"

namespace {

using Engine::ScreenSize;

// Fits an orthographic camera to many screen shapes and checks how much of the world it then
// shows. The fixture sets the screen size, builds a scene with a camera and the fitting component,
// and derives the visible width and height from the camera's half-height and aspect. One group of
// tests goes through that scene, both at build time and after a resize followed by a frame. The
// other calls the static fit function directly, which returns an empty optional when there is no
// fit.
constexpr float FRAME = 1.0f / 60.0f;

// A screen in pixels with the world units it is expected to show, full extents and not halves.
struct Shape {
  const char* name;
  ScreenSize screen;
  float visibleWidth;
  float visibleHeight;
};

// The frame's own aspect is 12.8 / 8 = 1.6. Narrower screens are bound by the width, so 900 x 1950
// shows 12.8 x 1950 / 900 = 27.73 units of height; wider ones are bound by the height, so 16:9
// shows 8 x 16 / 9 = 14.22 units of width.
const Shape SHAPES[] = {
    {"phone held upright, 9:19.5", {900, 1950}, 12.8f, 12.8f * 1950.0f / 900.0f},
    {"tablet held upright, 3:4", {768, 1024}, 12.8f, 12.8f * 1024.0f / 768.0f},
    {"4:3", {1024, 768}, 12.8f, 9.6f},
    {"the reference 16:10", {1280, 800}, 12.8f, 8.0f},
    {"16:9", {1920, 1080}, 8.0f * 16.0f / 9.0f, 8.0f},
    {"21:9", {2520, 1080}, 8.0f * 21.0f / 9.0f, 8.0f},
};

class CameraSizeTest : public ::testing::Test {
 protected:
  // A scene whose camera starts at the given half-height, as the scene set it.
  void Open(ScreenSize screen, float sceneHalfHeight = 5.0f) {
    // Set before the scene is built, because the first test expects the fit without a single frame
    // step.
    host.GetRuntime().SetScreenSize(screen);
    host.BuildScene("Game", [this, sceneHalfHeight] {
      Engine::SceneObject& object = Engine::SceneObject::Create("Main Camera");
      camera = &object.AddComponent<Engine::Camera>();
      // The default of 5 shows 10 units of height, which matches no entry in SHAPES, so a fit that
      // did nothing would be noticed.
      camera->SetOrthographicSize(sceneHalfHeight);
      object.AddComponent<CameraSize>();
    });
  }
  // The orthographic size is half the visible height: a size of 4 shows 8 units, and at an aspect
  // of 1.6 a width of 12.8.
  float VisibleHeight() const { return 2.0f * camera->OrthographicSize(); }
  float VisibleWidth() const { return VisibleHeight() * camera->Aspect(); }

  Engine::HeadlessHost host;
  Engine::Camera* camera = nullptr;
};

TEST_F(CameraSizeTest, EveryScreenShapeShowsTheWholeFrameAndNoMoreThanItNeeds) {
  for (const Shape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    Open(shape.screen);
    EXPECT_NEAR(VisibleWidth(), shape.visibleWidth, 1e-3f) << "fitted as soon as the scene is built";
    EXPECT_NEAR(VisibleHeight(), shape.visibleHeight, 1e-3f);
    host.Step(FRAME);
    EXPECT_GE(VisibleWidth(), 12.8f - 1e-4f);
    EXPECT_GE(VisibleHeight(), 8.0f - 1e-4f);
    // For 1280 x 800 this is 100 pixels per unit times 12.8 units, or 1280. A different scale
    // sideways would break the equality.
    EXPECT_NEAR(camera->PixelsPerUnit() * VisibleWidth(), static_cast<float>(shape.screen.width), 0.05f)
        << "one scale for both directions: nothing is stretched";
  }
}

TEST_F(CameraSizeTest, AResizedWindowIsRefittedInTheNextFrame) {
  Open({1280, 800});
  host.Step(FRAME);
  for (const Shape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    // The scene is not rebuilt between shapes, so each fit starts from the previous shape's camera
    // size.
    host.GetRuntime().SetScreenSize(shape.screen);
    host.Step(FRAME);
    EXPECT_NEAR(VisibleWidth(), shape.visibleWidth, 1e-3f);
    EXPECT_NEAR(VisibleHeight(), shape.visibleHeight, 1e-3f);
  }
}

TEST_F(CameraSizeTest, AScreenWithoutAreaLeavesTheCameraAsItWas) {
  Open({1280, 800});
  host.Step(FRAME);
  // Dividing by a height of 0 gives infinity, and 0 by 0 gives NaN. Either would spoil the camera
  // if written to it, so the fitted half-height of 4 has to stay.
  host.GetRuntime().SetScreenSize({1280, 0});
  host.Step(FRAME);
  EXPECT_EQ(camera->OrthographicSize(), 4.0f);
  host.GetRuntime().SetScreenSize({0, 0});
  host.Step(FRAME);
  EXPECT_EQ(camera->OrthographicSize(), 4.0f);
  EXPECT_TRUE(host.LogTexts(Engine::LogLevel::Error).empty());
  // A screen with area again is fitted as usual, so the skipped frames leave nothing stuck.
  host.GetRuntime().SetScreenSize({900, 1950});
  host.Step(FRAME);
  EXPECT_NEAR(VisibleWidth(), 12.8f, 1e-3f);
}

// The game's camera on an upright screen: the board's frame fills the width (or, on a squarer
// screen, the height between the bands of controls), and a wide screen keeps the frame fit.
TEST(CameraSizeFitTest, TheGameFitsTheBoardBetweenItsControlsOnUprightScreensOnly) {
  const ScreenSize screens[] = {{390, 844}, {320, 568}, {768, 1024}, {900, 1000}, {844, 390}, {1280, 800}};
  for (const ScreenSize& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const auto half = CameraSize::FittedHalfHeight(screen, CameraSize::eUprightFit::BOARD);
    ASSERT_TRUE(half.has_value());
    if (screen.width >= screen.height) {
      // On a wide or square screen the board fit has to give exactly the value of the plain frame
      // fit.
      EXPECT_EQ(half, CameraSize::FittedHalfHeight(aspect));
      continue;
    }
    const float visibleWidth = 2.0f * *half * aspect;
    EXPECT_GE(visibleWidth, 2.0f * CameraSize::BOARD_HALF_WIDTH - 1e-4f);
    EXPECT_LT(visibleWidth, 12.8f) << "the tiles grow beyond the wide frame's";
    const float band = CameraSize::UPRIGHT_CONTROLS_BAND * Engine::Canvas::ScaleFor(screen);
    // Turns the band from pixels into world units. With a half-height of 8 on 1000 pixels, one
    // pixel is 0.016 units, so a band of 100 pixels covers 1.6.
    const float unitsPerPixel = 2.0f * *half / static_cast<float>(screen.height);
    EXPECT_GE(*half - band * unitsPerPixel, CameraSize::BOARD_TOP - 1e-4f) << "clear of the top band";
    EXPECT_LE(-*half + band * unitsPerPixel, CameraSize::BOARD_BOTTOM + 1e-4f) << "clear of the bottom band";
    // At least one limit, the board's width or the edge of either band, has to be met exactly.
    // Without this check a camera zoomed out too far would pass the comparisons for the bands.
    const bool widthBound = std::fabs(visibleWidth - 2.0f * CameraSize::BOARD_HALF_WIDTH) < 1e-3f;
    const bool heightBound = std::fabs(*half - band * unitsPerPixel - CameraSize::BOARD_TOP) < 1e-3f ||
                             std::fabs(-*half + band * unitsPerPixel - CameraSize::BOARD_BOTTOM) < 1e-3f;
    EXPECT_TRUE(widthBound || heightBound) << "no more room than the board needs";
  }
}

TEST(CameraSizeFitTest, HasNoFitForAShapeWithoutArea) {
  EXPECT_FALSE(CameraSize::FittedHalfHeight(0.0f));
  EXPECT_FALSE(CameraSize::FittedHalfHeight(-1.0f));
  EXPECT_FALSE(CameraSize::FittedHalfHeight(std::numeric_limits<float>::infinity()));
  // NaN needs its own case because comparisons such as aspect <= 0 are false for it.
  EXPECT_FALSE(CameraSize::FittedHalfHeight(std::numeric_limits<float>::quiet_NaN()));
}

}  // namespace
