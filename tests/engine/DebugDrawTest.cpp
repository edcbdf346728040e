/*
 * Checks the list of debug shapes that code adds during a frame for an overlay to draw. The list
 * and its on/off switch belong to the namespace rather than to an object, so tests turn the switch
 * on themselves and the fixture turns it off afterwards. Stepping the host begins a new frame,
 * which empties the list before components add to it again.
 */
#include <gtest/gtest.h>

#include "engine/debug/DebugDraw.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Engine::HeadlessHost;
namespace DebugDraw = Engine::DebugDraw;
namespace DebugColors = Engine::DebugColors;

// Draws one line per frame, as an outline component does.
class LineEveryFrame : public Engine::Component {
 protected:
  void Update() override { DebugDraw::AddLine({0.0f, 0.0f}, {1.0f, 1.0f}, DebugColors::CYAN); }
};

class DebugDrawTest : public testing::Test {
 protected:
  // Runs while the host still exists, and keeps an enabled overlay from leaking into the next
  // test.
  void TearDown() override { DebugDraw::SetEnabled(false); }
  HeadlessHost host;
};

TEST_F(DebugDrawTest, NothingIsKeptWhileTheOverlayIsOff) {
  DebugDraw::SetEnabled(false);
  DebugDraw::AddLine({0.0f, 0.0f}, {1.0f, 0.0f}, DebugColors::RED);
  DebugDraw::AddRectangle({0.0f, 0.0f}, {1.0f, 1.0f}, DebugColors::RED);
  DebugDraw::AddCircle({0.0f, 0.0f}, 1.0f, DebugColors::RED);
  EXPECT_TRUE(DebugDraw::CurrentShapes().Empty());
}

TEST_F(DebugDrawTest, ShapesAddedThisFrameAreListedInOrder) {
  DebugDraw::SetEnabled(true);
  DebugDraw::AddLine({0.0f, 0.0f}, {1.0f, 0.0f}, DebugColors::RED);
  DebugDraw::AddLine({1.0f, 0.0f}, {1.0f, 1.0f}, DebugColors::YELLOW);
  DebugDraw::AddRectangle({-1.0f, -2.0f}, {1.0f, 2.0f}, DebugColors::CYAN);
  DebugDraw::AddCircle({3.0f, 4.0f}, 0.5f, DebugColors::GREEN);
  const DebugDraw::Shapes& shapes = DebugDraw::CurrentShapes();
  ASSERT_EQ(shapes.lines.size(), 2u);
  EXPECT_EQ(shapes.lines[1].to, (Engine::Vec2{1.0f, 1.0f}));
  EXPECT_EQ(shapes.lines[1].color, DebugColors::YELLOW);
  ASSERT_EQ(shapes.rectangles.size(), 1u);
  EXPECT_EQ(shapes.rectangles[0].min, (Engine::Vec2{-1.0f, -2.0f}));
  ASSERT_EQ(shapes.circles.size(), 1u);
  EXPECT_FLOAT_EQ(shapes.circles[0].radius, 0.5f);
}

TEST_F(DebugDrawTest, EachFrameStartsWithAnEmptyList) {
  DebugDraw::SetEnabled(true);
  Engine::SceneObject::Create("Drawer").AddComponent<LineEveryFrame>();
  // Three frames add three lines, but one remains: the list is emptied before the update, not
  // after it, so the last frame's shapes can still be read here.
  host.StepFrames(3);
  EXPECT_EQ(DebugDraw::CurrentShapes().lines.size(), 1u);
  // A line added between frames joins the current list, making 1 + 1 = 2. The next step drops both
  // and the component adds its one again.
  DebugDraw::AddLine({0.0f, 0.0f}, {2.0f, 2.0f}, DebugColors::RED);
  EXPECT_EQ(DebugDraw::CurrentShapes().lines.size(), 2u);
  host.Step();
  EXPECT_EQ(DebugDraw::CurrentShapes().lines.size(), 1u);
}

TEST_F(DebugDrawTest, SwitchingOffDropsTheList) {
  DebugDraw::SetEnabled(true);
  DebugDraw::AddLine({0.0f, 0.0f}, {1.0f, 0.0f}, DebugColors::RED);
  DebugDraw::SetEnabled(false);
  // Switched on again to show that the old shapes do not come back, which a look while off could
  // not tell.
  DebugDraw::SetEnabled(true);
  EXPECT_TRUE(DebugDraw::CurrentShapes().Empty());
}

}  // namespace
