/*
 * Checks the scene tree: how local and world transforms convert into each other, what reparenting
 * keeps, sibling order, and lookup by name and by component. A host comes first in each test, then
 * the objects, which are held by reference and never freed here. The expected transforms are
 * worked out by hand from the parents' values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Engine::HeadlessHost;
using Engine::SceneObject;
using Engine::Vec3;

// Compares with a tolerance because turning by 90 degrees goes through rounded floating-point
// values that need not come out exact.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(SceneGraph, WorldPositionComposesParentTransforms) {
  HeadlessHost host;
  SceneObject& parent = SceneObject::Create("p");
  parent.SetLocalPosition({1.0f, 1.0f, 0.0f});
  parent.SetLocalRotation(90.0f);
  parent.SetLocalScale({2.0f, 2.0f, 1.0f});
  SceneObject& child = SceneObject::Create("c", &parent);
  child.SetLocalPosition({1.0f, 0.0f, 0.5f});
  // Scale comes first, then rotation, then the parent's position: (1, 0) grows to (2, 0), turns to
  // (0, 2) and moves by (1, 1) to (1, 3).
  ExpectNear(child.WorldPosition(), {1.0f, 3.0f, 0.5f});
  child.SetWorldPosition({0.0f, 0.0f, 0.0f});
  // The same steps undone in reverse: (0, 0) less (1, 1) is (-1, -1), turned back by 90 degrees it
  // is (-1, 1), and halved it is (-0.5, 0.5).
  ExpectNear(child.LocalPosition(), {-0.5f, 0.5f, 0.0f});
  EXPECT_FLOAT_EQ(child.WorldRotation(), 90.0f);
}

TEST(SceneGraph, SetWorldRotationTakesOffTheParentsTurns) {
  struct Case {
    const char* name;
    std::vector<float> parentRotations;  // outermost first
    float world;
    float expectedLocal;
  };
  // The local angle is the world angle less the sum of the parents' angles: 0 - (45 - 15) = -30.
  // Angles are not wrapped, so 400 - 10 stays 390 and does not become 30.
  const Case cases[] = {
      {"a root", {}, 30.0f, 30.0f},
      {"under one turned parent", {90.0f}, 30.0f, -60.0f},
      {"under a chain of parents", {45.0f, -15.0f}, 0.0f, -30.0f},
      {"a turn past a full circle", {10.0f}, 400.0f, 390.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessHost host;
    // Stays null when the case lists no parents, which makes the object below a root.
    SceneObject* parent = nullptr;
    for (float rotation : c.parentRotations) {
      parent = &SceneObject::Create("p", parent);
      parent->SetLocalRotation(rotation);
    }
    SceneObject& object = SceneObject::Create("o", parent);
    object.SetLocalPosition({1.0f, 2.0f, 0.0f});
    object.SetWorldRotation(c.world);
    EXPECT_FLOAT_EQ(object.LocalRotation(), c.expectedLocal);
    EXPECT_FLOAT_EQ(object.WorldRotation(), c.world);
    ExpectNear(object.LocalPosition(), {1.0f, 2.0f, 0.0f});
  }
}

TEST(SceneGraph, ReparentingKeepsTheWorldPosition) {
  HeadlessHost host;
  SceneObject& a = SceneObject::Create("a");
  a.SetLocalPosition({5.0f, 0.0f, 0.0f});
  SceneObject& b = SceneObject::Create("b");
  b.SetLocalPosition({1.0f, 1.0f, 0.0f});
  // By default the world position is kept and the local one recomputed: 1 - 5 = -4.
  b.SetParent(&a);
  ExpectNear(b.LocalPosition(), {-4.0f, 1.0f, 0.0f});
  ExpectNear(b.WorldPosition(), {1.0f, 1.0f, 0.0f});
  // With false the local values are kept instead, so the object jumps to (-4, 1) in the world.
  b.SetParent(nullptr, false);
  ExpectNear(b.WorldPosition(), {-4.0f, 1.0f, 0.0f});
}

TEST(SceneGraph, RefusesToMoveAnObjectUnderItsOwnDescendant) {
  HeadlessHost host;
  SceneObject& a = SceneObject::Create("a");
  SceneObject& b = SceneObject::Create("b", &a);
  // Accepting this would close a loop in which each object is the other's parent, and a walk up to
  // the root would never end. The call leaves the tree as it was and logs one error.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(host.LogTexts(Engine::LogLevel::Error).size(), 1u);
}

TEST(SceneGraph, SiblingIndexReadsAndMoves) {
  HeadlessHost host;
  SceneObject& parent = SceneObject::Create("p");
  SceneObject& first = SceneObject::Create("1", &parent);
  SceneObject& second = SceneObject::Create("2", &parent);
  SceneObject& third = SceneObject::Create("3", &parent);
  EXPECT_EQ(third.SiblingIndex(), 2);
  // The others move up to make room, giving the order 3, 1, 2; sending "1" to the end below then
  // gives 3, 2, 1.
  third.SetSiblingIndex(0);
  EXPECT_EQ(parent.Child(0).Name(), "3");
  EXPECT_EQ(first.SiblingIndex(), 1);
  first.SetAsLastSibling();
  EXPECT_EQ(parent.Child(2).Name(), "1");
  EXPECT_EQ(second.SiblingIndex(), 1);
}

TEST(SceneGraph, FindChildByNameAndPath) {
  HeadlessHost host;
  SceneObject& root = SceneObject::Create("root");
  SceneObject& body = SceneObject::Create("Body", &root);
  SceneObject& eyes = SceneObject::Create("Eyes", &body);
  EXPECT_EQ(root.FindChild("Body"), &body);
  EXPECT_EQ(root.FindChild("Body/Eyes"), &eyes);
  // A bare name matches direct children only; a grandchild needs the whole path, and a path that
  // matches only in part finds nothing.
  EXPECT_EQ(root.FindChild("Eyes"), nullptr);
  EXPECT_EQ(root.FindChild("Body/Nose"), nullptr);
  EXPECT_EQ(root.FindChild(""), nullptr);
}

TEST(SceneGraph, ComponentsInChildrenSkipInactiveUnlessAsked) {
  struct Marker : Engine::Component {};
  HeadlessHost host;
  SceneObject& root = SceneObject::Create("root");
  root.AddComponent<Marker>();
  SceneObject& hidden = SceneObject::Create("hidden", &root);
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  // This object is active itself, but its parent is not, and that is enough to leave it out of the
  // default search.
  SceneObject::Create("deep", &hidden).AddComponent<Marker>();
  // The search includes the object it starts from, so the one found is the root's own; with true
  // it adds "hidden" and "deep".
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 3u);
  EXPECT_NE(root.GetComponent<Marker>(), nullptr);
  // Asking an object directly for its components pays no heed to whether it is active.
  EXPECT_EQ(hidden.GetComponents<Marker>().size(), 1u);
}

}  // namespace
