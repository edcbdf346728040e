/*
 * Checks how an orthographic camera turns world units into screen pixels and back, how its
 * half-height sets the visible width, and which camera counts as the main one. The screen size
 * comes from the headless host, so a test creates its host first and then adds cameras to scene
 * objects.
 */
#include <gtest/gtest.h>

#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"

namespace {

using Engine::Camera;
using Engine::HeadlessHost;
using Engine::SceneObject;
using Engine::Vec2;

// Allows a thousandth of difference, since the mapping rounds in floating point.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(Camera, MapsWorldToScreenPixelsAtEveryScreenSize) {
  struct Case {
    Engine::ScreenSize screen;
    float halfHeight;
    Engine::Vec3 position;
    float pixelsPerUnit;
    float aspect;
    Vec2 world;
    Vec2 pixels;
  };
  // Pixels per unit are the screen height over twice the half-height: 1280 / 16 = 80. A point
  // lands at the screen's middle plus its distance from the camera times that: in the last case
  // 360 + (3 - 2) * 80 = 440 and 640 + (0 + 1) * 80 = 720.
  const Case cases[] = {
      // The reference screen: 100 pixels per unit, the origin in the middle.
      {{1280, 800}, 4.0f, {0, 0, 0}, 100.0f, 1.6f, {0, 0}, {640, 400}},
      {{1280, 800}, 4.0f, {0, 0, 0}, 100.0f, 1.6f, {-6.4f, -4}, {0, 0}},
      {{1280, 800}, 4.0f, {0, 0, 0}, 100.0f, 1.6f, {1, 1}, {740, 500}},
      // A high-DPI screen of twice the pixels sees the same units.
      {{2560, 1600}, 4.0f, {0, 0, 0}, 200.0f, 1.6f, {1, 1}, {1480, 1000}},
      // A tall phone screen, a moved camera, a wider view.
      {{720, 1280}, 8.0f, {2, -1, -10}, 80.0f, 0.5625f, {2, -1}, {360, 640}},
      {{720, 1280}, 8.0f, {2, -1, -10}, 80.0f, 0.5625f, {3, 0}, {440, 720}},
  };
  for (const Case& c : cases) {
    HeadlessHost host(c.screen);
    SceneObject& object = SceneObject::Create("Camera");
    object.SetLocalPosition(c.position);
    auto& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(c.halfHeight);
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), c.pixelsPerUnit);
    EXPECT_FLOAT_EQ(camera.Aspect(), c.aspect);
    ExpectNear(camera.WorldToScreen(c.world), c.pixels);
    ExpectNear(camera.ScreenToWorld(c.pixels), c.world);
  }
}

TEST(Camera, FittingTheVisibleWidthThroughTheHalfHeight) {
  // A 16-unit-wide view narrowed to 12.8 units by setting half-height = 6.4 / aspect.
  HeadlessHost host({2000, 1000});
  auto& camera = SceneObject::Create("Camera").AddComponent<Camera>();
  // The aspect is 2000 / 1000 = 2, so the default half-height of 4 shows 2 * 4 * 2 = 16 units.
  EXPECT_FLOAT_EQ(2.0f * camera.OrthographicSize() * camera.Aspect(), 16.0f);
  // Gives 6.4 / 2 = 3.2, and 2 * 3.2 * 2 = 12.8 units. The left edge then lies at -6.4.
  camera.SetOrthographicSize(6.4f / camera.Aspect());
  EXPECT_FLOAT_EQ(2.0f * camera.OrthographicSize() * camera.Aspect(), 12.8f);
  ExpectNear(camera.ScreenToWorld({0, 500}), {-6.4f, 0});
}

TEST(Camera, MainIsTheFirstEnabledCameraAndBadSizesAreRefused) {
  HeadlessHost host;
  EXPECT_EQ(Camera::Main(), nullptr);
  auto& first = SceneObject::Create("first").AddComponent<Camera>();
  auto& second = SceneObject::Create("second").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), &first);
  // An inactive object takes its camera out of the choice, and the next one moves up.
  first.Object().SetActive(false);
  EXPECT_EQ(Camera::Main(), &second);
  Engine::DestroyImmediate(second.Object());
  EXPECT_EQ(Camera::Main(), nullptr);

  first.Object().SetActive(true);
  // Zero and negative sizes leave the old value in place and log one error each.
  first.SetOrthographicSize(0.0f);
  first.SetOrthographicSize(-2.0f);
  EXPECT_FLOAT_EQ(first.OrthographicSize(), Camera::DEFAULT_HALF_HEIGHT);
  EXPECT_EQ(host.LogTexts(Engine::LogLevel::Error).size(), 2u);
}

}  // namespace
