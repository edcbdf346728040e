#include <gtest/gtest.h>

#include "engine/host/HeadlessHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace {

using Engine::Canvas;
using Engine::HeadlessHost;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vec2;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
}

// The bottom-left and top-right corners of an object's rectangle in canvas space.
std::pair<Vec2, Vec2> CanvasCorners(const SceneObject& object) {
  const auto place = Engine::PlaceOf(object);
  EXPECT_TRUE(place.has_value());
  const Engine::Vec3 low = place->toCanvas.Apply({place->rect.min.x, place->rect.min.y, 0});
  const Engine::Vec3 high = place->toCanvas.Apply({place->rect.Max().x, place->rect.Max().y, 0});
  return {low.XY(), high.XY()};
}

TEST(Canvas, ScalesTheReferenceLayoutToShowAllOfIt) {
  struct Case {
    Engine::ScreenSize screen;
    float scale;
    Vec2 size;
  };
  const Case cases[] = {
      {{1280, 800}, 1.0f, {1280, 800}},    // the reference screen
      {{2560, 1600}, 2.0f, {1280, 800}},   // high DPI: the same layout, twice as sharp
      {{1920, 1080}, 1.35f, {1422.22f, 800}},  // wider: room at the sides
      {{1024, 768}, 0.8f, {1280, 960}},    // squarer: room above and below
      {{720, 1280}, 1.125f, {640, 1137.78f}},  // a phone held upright: the upright frame, room above and below
  };
  for (const Case& c : cases) {
    HeadlessHost host(c.screen);
    auto& canvas = SceneObject::Create("Canvas").AddComponent<Canvas>();
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(c.screen), c.scale);
    ExpectNear(canvas.Size(), c.size, "size");
    ExpectNear(canvas.FromScreen({static_cast<float>(c.screen.width), static_cast<float>(c.screen.height)}), c.size,
               "the top-right pixel");
  }
}

TEST(RectTransform, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, size, position;
    Vec2 low, high;  // expected corners in canvas space on the 1280 x 800 canvas
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {540, 350}, {740, 450}},
      {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, -20}, {550, 330}, {750, 430}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -20}, {20, 730}, {120, 780}},
      {"bottom-right by its pivot", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {0, 0}, {1180, 0}, {1280, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10}, {1260, 790}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 720}, {1280, 800}},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<Canvas>();
    SceneObject& panel = SceneObject::Create("Panel", &root);
    auto& rect = panel.AddComponent<RectTransform>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.size);
    rect.SetAnchoredPosition(c.position);
    const auto [low, high] = CanvasCorners(panel);
    ExpectNear(low, c.low, c.what);
    ExpectNear(high, c.high, c.what);
  }
}

TEST(RectTransform, ChildrenFollowTheirParentsRectangleScaleAndRotation) {
  HeadlessHost host({2560, 1600});
  SceneObject& root = SceneObject::Create("Canvas");
  root.AddComponent<Canvas>();
  SceneObject& panel = SceneObject::Create("Panel", &root);
  auto& panelRect = panel.AddComponent<RectTransform>();
  panelRect.SetSizeDelta({400, 200});
  panelRect.SetAnchoredPosition({100, 0});
  SceneObject& corner = SceneObject::Create("Corner", &panel);
  auto& cornerRect = corner.AddComponent<RectTransform>();
  cornerRect.SetAnchors({1, 1}, {1, 1});
  cornerRect.SetPivot({1, 1});
  cornerRect.SetSizeDelta({50, 50});

  // The high-DPI screen changes nothing in reference pixels.
  auto [low, high] = CanvasCorners(corner);
  ExpectNear(low, {890, 450}, "corner");
  ExpectNear(high, {940, 500}, "corner");

  // Scaling the panel by 2 about its pivot doubles the child's offset from it.
  panel.SetLocalScale({2, 2, 1});
  std::tie(low, high) = CanvasCorners(corner);
  ExpectNear(low, {1040, 500}, "scaled");
  ExpectNear(high, {1140, 600}, "scaled");

  // A half turn puts the top-right corner at the bottom left of the pivot.
  panel.SetLocalScale({1, 1, 1});
  panel.SetLocalRotation(180.0f);
  std::tie(low, high) = CanvasCorners(corner);
  ExpectNear(high, {540, 300}, "turned");
  ExpectNear(low, {590, 350}, "turned");
}

}  // namespace
