/*
 * Checks the view rectangle a camera covers and the clamping that keeps this view inside a layer.
 * The early cases work out a rectangle from plain numbers and then from a real camera on a
 * headless host. The clamping cases feed such a rectangle to KeepCameraInBounds, and the last ones
 * go through the LayerBounds component, which finds the camera and the screen by itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "lib/debug/CameraExtensions.h"
#include "lib/debug/LayerBounds.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;
using Lib::Utils::CameraExtensions;
using Lib::Utils::KeepCameraInBounds;
using Lib::Utils::Rect;

TEST(CameraBounds, AreCentredOnTheCamera) {
  // Size is half the height, and half the width is size times aspect: 4 * 1.6 = 6.4.
  EXPECT_EQ(CameraExtensions::GetCameraBounds(4.0f, 1.6f), Rect::FromMinMax({-6.4f, -4.0f}, {6.4f, 4.0f}));
  EXPECT_EQ(CameraExtensions::GetCameraBounds(5.0f, 0.5f), Rect::FromMinMax({-2.5f, -5.0f}, {2.5f, 5.0f}));
}

TEST(CameraBounds, FollowTheCameraAndTheScreen) {
  // A 1000 x 500 screen has aspect 2, so size 3 reaches 6 sideways and 3 up.
  Engine::HeadlessHost host({1000, 500});
  auto& camera = Engine::SceneObject::Create("Main Camera").AddComponent<Engine::Camera>();
  camera.SetOrthographicSize(3.0f);
  EXPECT_EQ(CameraExtensions::GetCameraBounds(camera), Rect::FromMinMax({-6.0f, -3.0f}, {6.0f, 3.0f}));
}

struct KeepCase {
  const char* name;
  Vec3 position;
  Vec3 expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of KeepCase; failures
// then show the name of the case.
void PrintTo(const KeepCase& c, std::ostream* out) { *out << c.name; }

class KeepCamera : public testing::TestWithParam<KeepCase> {};

// A view 4 wide and 2 high in a layer from (10, -5) to (30, 5).
TEST_P(KeepCamera, StaysInsideTheLayer) {
  const KeepCase& c = GetParam();
  const Rect view = CameraExtensions::GetCameraBounds(1.0f, 2.0f);
  EXPECT_EQ(KeepCameraInBounds(c.position, view, {10.0f, -5.0f}, {30.0f, 5.0f}), c.expected);
}

// The half view is 2 by 1, so the centre may range over x 12..28 and y -4..4: x = 5 moves to 12,
// and (40, 40) to (28, 4). The z value passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, KeepCamera,
    testing::Values(KeepCase{"inside", {20.0f, 0.0f, -10.0f}, {20.0f, 0.0f, -10.0f}},
                    KeepCase{"past the left edge", {5.0f, 0.0f, -10.0f}, {12.0f, 0.0f, -10.0f}},
                    KeepCase{"past the right edge", {29.0f, 0.0f, -10.0f}, {28.0f, 0.0f, -10.0f}},
                    KeepCase{"past the top", {20.0f, 4.5f, -10.0f}, {20.0f, 4.0f, -10.0f}},
                    KeepCase{"past the bottom", {20.0f, -9.0f, -10.0f}, {20.0f, -4.0f, -10.0f}},
                    KeepCase{"past a corner", {40.0f, 40.0f, 3.0f}, {28.0f, 4.0f, 3.0f}},
                    KeepCase{"touching an edge", {12.0f, -4.0f, 0.0f}, {12.0f, -4.0f, 0.0f}}));

TEST(KeepCamera, AViewLargerThanTheLayerIsCentredOnIt) {
  const Rect view = CameraExtensions::GetCameraBounds(4.0f, 2.0f);  // 16 x 8
  // The layer is 10 wide against a view of 16, so x goes to the middle, 15, while y still fits and
  // stays.
  EXPECT_EQ(KeepCameraInBounds({0.0f, 0.0f, 1.0f}, view, {10.0f, -20.0f}, {20.0f, 20.0f}), (Vec3{15.0f, 0.0f, 1.0f}));
  EXPECT_EQ(KeepCameraInBounds({0.0f, 50.0f, 1.0f}, view, {-20.0f, 2.0f}, {20.0f, 6.0f}), (Vec3{0.0f, 4.0f, 1.0f}));
}

TEST(KeepCamera, TheLayerComponentUsesTheMainCamera) {
  Engine::HeadlessHost host({1280, 800});
  Engine::SceneObject::Create("Main Camera").AddComponent<Engine::Camera>();  // 12.8 x 8
  auto& layer = Engine::SceneObject::Create("Layer").AddComponent<Lib::Utils::LayerBounds>();
  layer.bottomLeft = {-10.0f, -10.0f};
  layer.topRight = {10.0f, 10.0f};
  const Vec3 kept = layer.keepCameraInLayerBounds({9.0f, -9.0f, -10.0f});
  // The right limit is 10 - 6.4 = 3.6 and the lower one -10 + 4 = -6.
  EXPECT_NEAR(kept.x, 3.6f, 1e-5f);
  EXPECT_NEAR(kept.y, -6.0f, 1e-5f);
  EXPECT_FLOAT_EQ(kept.z, -10.0f);
}

TEST(KeepCamera, WithoutACameraThePositionStays) {
  Engine::HeadlessHost host;
  auto& layer = Engine::SceneObject::Create("Layer").AddComponent<Lib::Utils::LayerBounds>();
  EXPECT_EQ(layer.keepCameraInLayerBounds({50.0f, 50.0f, 0.0f}), (Vec3{50.0f, 50.0f, 0.0f}));
}

}  // namespace
