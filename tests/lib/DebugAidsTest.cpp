/*
 * Checks the debug drawing helpers by reading back the shapes they record rather than pixels.
 * Components draw during a host step, so those tests build a scene, call Step and then inspect
 * DebugDraw::CurrentShapes; DrawRect records at once and needs no step. The overlay switch and the
 * current highlighter are global state, which the fixture and the instance test take care to check
 * or restore.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/debug/DebugDraw.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "lib/debug/BoxCollider2D.h"
#include "lib/debug/BoxColliderHighlighter.h"
#include "lib/debug/CameraGizmo.h"
#include "lib/debug/DebugUtils.h"
#include "lib/debug/LayerBounds.h"

namespace {

using Engine::HeadlessHost;
using Engine::SceneObject;
using Engine::Vec2;
namespace DebugDraw = Engine::DebugDraw;
namespace DebugColors = Engine::DebugColors;

// Allows for rounding where a position comes from an aspect ratio or a rotation; cases with exact
// sums compare with EXPECT_EQ instead.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// Switches the global overlay on for one test and off again afterwards, so later tests in the same
// process do not inherit it. As a member, the host is built before the constructor body runs and
// outlives the destructor body.
class DebugAidsTest : public testing::Test {
 protected:
  DebugAidsTest() { DebugDraw::SetEnabled(true); }
  ~DebugAidsTest() override { DebugDraw::SetEnabled(false); }
  // With the default camera, this screen size gives the view of 12.8 x 8 that the gizmo test
  // expects.
  HeadlessHost host{{1280, 800}};
};

TEST_F(DebugAidsTest, DrawRectDrawsBottomRightTopLeft) {
  Lib::Utils::DebugUtils::DrawRect(Vec2{1.0f, 2.0f}, Vec2{4.0f, 6.0f}, DebugColors::GREEN);
  const auto& lines = DebugDraw::CurrentShapes().lines;
  // Stops the test here if the count is wrong, since the loop indexes four lines.
  ASSERT_EQ(lines.size(), 4u);
  const Vec2 expected[4][2] = {{{1, 2}, {4, 2}}, {{4, 2}, {4, 6}}, {{4, 6}, {1, 6}}, {{1, 6}, {1, 2}}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[static_cast<std::size_t>(i)].from, expected[i][0]) << "edge " << i;
    EXPECT_EQ(lines[static_cast<std::size_t>(i)].to, expected[i][1]) << "edge " << i;
    EXPECT_EQ(lines[static_cast<std::size_t>(i)].color, DebugColors::GREEN);
  }
}

TEST_F(DebugAidsTest, TheCameraGizmoOutlinesTheViewAroundItsObject) {
  SceneObject::Create("Main Camera").AddComponent<Engine::Camera>();
  SceneObject& holder = SceneObject::Create("Gizmo");
  holder.SetLocalPosition({1.0f, 1.0f, 0.0f});
  holder.AddComponent<Lib::Utils::CameraGizmo>();
  host.Step();
  const auto& boxes = DebugDraw::CurrentShapes().rectangles;
  ASSERT_EQ(boxes.size(), 1u);
  // The camera stays at the origin, so the shift comes from the gizmo's own object: -6.4 + 1 =
  // -5.4 and -4 + 1 = -3.
  ExpectNear(boxes[0].min, {-5.4f, -3.0f});
  ExpectNear(boxes[0].max, {7.4f, 5.0f});
  EXPECT_EQ(boxes[0].color, DebugColors::YELLOW);
}

TEST_F(DebugAidsTest, TheLayerOutlineIsOffsetByItsObject) {
  SceneObject& holder = SceneObject::Create("Layer");
  holder.SetLocalPosition({2.0f, 0.0f, 0.0f});
  auto& layer = holder.AddComponent<Lib::Utils::LayerBounds>();
  layer.bottomLeft = {-1.0f, -1.0f};
  layer.topRight = {3.0f, 1.0f};
  host.Step();
  const auto& boxes = DebugDraw::CurrentShapes().rectangles;
  ASSERT_EQ(boxes.size(), 1u);
  // The corners are local to the holder at x = 2, so -1 becomes 1 and 3 becomes 5.
  EXPECT_EQ(boxes[0].min, (Vec2{1.0f, -1.0f}));
  EXPECT_EQ(boxes[0].max, (Vec2{5.0f, 1.0f}));
  EXPECT_EQ(boxes[0].color, DebugColors::RED);
}

// Tests the two switches apart: first the overlay is on and both gizmos are hidden, then the
// camera gizmo is shown and the overlay is off. The camera is there so that a missing view cannot
// be the reason for an empty result.
TEST_F(DebugAidsTest, HiddenGizmosAndASwitchedOffOverlayDrawNothing) {
  SceneObject::Create("Main Camera").AddComponent<Engine::Camera>();
  SceneObject& holder = SceneObject::Create("Gizmos");
  holder.AddComponent<Lib::Utils::CameraGizmo>().showGizmo = false;
  holder.AddComponent<Lib::Utils::LayerBounds>().showGizmo = false;
  host.Step();
  EXPECT_TRUE(DebugDraw::CurrentShapes().Empty());
  auto* cameraGizmo = holder.GetComponent<Lib::Utils::CameraGizmo>();
  ASSERT_NE(cameraGizmo, nullptr);
  cameraGizmo->showGizmo = true;
  DebugDraw::SetEnabled(false);
  host.Step();
  EXPECT_TRUE(DebugDraw::CurrentShapes().Empty());
}

TEST_F(DebugAidsTest, TheHighlighterOutlinesEveryBoxInTheTreeInWorldSpace) {
  auto& highlighter = SceneObject::Create("Highlighter").AddComponent<Lib::Utils::BoxColliderHighlighter>();
  EXPECT_EQ(Lib::Utils::BoxColliderHighlighter::Instance(), &highlighter);
  SceneObject& root = SceneObject::Create("Crate");
  root.SetLocalPosition({10.0f, 0.0f, 0.0f});
  root.SetLocalRotation(90.0f);
  root.SetLocalScale({2.0f, 2.0f, 1.0f});
  auto& box = SceneObject::Create("Lid", &root).AddComponent<Lib::Utils::BoxCollider2D>();
  box.offset = {1.0f, 0.0f};
  box.size = {2.0f, 1.0f};
  // A child without a box must add no lines, so the count stays at four.
  SceneObject::Create("Plain", &root);
  highlighter.SetGameObject(&root);
  host.Step();
  const auto& lines = DebugDraw::CurrentShapes().lines;
  ASSERT_EQ(lines.size(), 4u);
  // Local corners (0, 0.5), (0, -0.5), (2, -0.5), (2, 0.5), turned a quarter and doubled.
  const Vec2 corners[4] = {{9.0f, 0.0f}, {11.0f, 0.0f}, {11.0f, 4.0f}, {9.0f, 4.0f}};
  // Corner (0, 0.5) doubles to (0, 1), turns to (-1, 0) and moves by 10 to (9, 0). The modulo
  // joins the last corner to the first and closes the outline.
  for (std::size_t i = 0; i < 4; ++i) {
    ExpectNear(lines[i].from, corners[i]);
    ExpectNear(lines[i].to, corners[(i + 1) % 4]);
    EXPECT_EQ(lines[i].color, DebugColors::CYAN);
  }
}

TEST_F(DebugAidsTest, TheLatestEnabledHighlighterIsTheInstance) {
  EXPECT_EQ(Lib::Utils::BoxColliderHighlighter::Instance(), nullptr);
  SceneObject::Create("First").AddComponent<Lib::Utils::BoxColliderHighlighter>();
  SceneObject& second = SceneObject::Create("Second");
  auto& latest = second.AddComponent<Lib::Utils::BoxColliderHighlighter>();
  EXPECT_EQ(Lib::Utils::BoxColliderHighlighter::Instance(), &latest);
  Engine::DestroyImmediate(second);
  // Destroying the latest highlighter clears the instance; it does not fall back to the first one,
  // which is still alive.
  EXPECT_EQ(Lib::Utils::BoxColliderHighlighter::Instance(), nullptr);
  host.Step();
  // The remaining highlighter was never given an object to outline, so the step must cope with
  // that and draw nothing.
  EXPECT_TRUE(DebugDraw::CurrentShapes().Empty());
}

}  // namespace
