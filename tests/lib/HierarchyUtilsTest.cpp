/*
 * Checks the helpers that walk scene objects and call a handler with each object and its depth.
 * The fixture builds a small scene with active and inactive objects, and a recorder notes the
 * visits in order, so one comparison covers order, depth and omissions.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "lib/debug/HierarchyUtils.h"

namespace {

using Engine::HeadlessHost;
using Engine::SceneObject;
using Lib::Utils::HierarchyUtils;
using Visits = std::vector<std::pair<std::string, int>>;

class HierarchyUtilsTest : public testing::Test {
 protected:
  HierarchyUtilsTest() {
    SceneObject& board = SceneObject::Create("Board");
    SceneObject& row = SceneObject::Create("Row", &board);
    SceneObject::Create("Tile A", &row);
    // Inactive below an active root, while BoardShadow is an inactive root: the walks treat the
    // two differently.
    SceneObject::Create("Tile B", &row).SetActive(false);
    SceneObject::Create("Frame", &board);
    SceneObject::Create("Background");
    SceneObject::Create("BoardShadow").SetActive(false);
  }

  Lib::Utils::GameObjectHandler Recorder() {
    return [this](SceneObject& go, int depth) { visits.emplace_back(go.Name(), depth); };
  }

  HeadlessHost host;
  Visits visits;
};

TEST_F(HierarchyUtilsTest, ARecursiveWalkVisitsEveryDescendantWithItsDepth) {
  // Board was created first, so it is the front root. Parents come before their children, and the
  // inactive Tile B is still visited.
  HierarchyUtils::IterateGameObject(*host.GetRuntime().Roots().front(), Recorder(), true);
  EXPECT_EQ(visits, (Visits{{"Board", 0}, {"Row", 1}, {"Tile A", 2}, {"Tile B", 2}, {"Frame", 1}}));
}

TEST_F(HierarchyUtilsTest, AFlatWalkVisitsTheObjectOnly) {
  HierarchyUtils::IterateGameObject(*host.GetRuntime().Roots().front(), Recorder(), false);
  EXPECT_EQ(visits, (Visits{{"Board", 0}}));
}

TEST_F(HierarchyUtilsTest, TheSceneWalkTakesActiveRootsMatchingAPrefixOnce) {
  // Board matches two prefixes but is walked once. BoardShadow matches as well and is left out for
  // being inactive.
  HierarchyUtils::IterateScene(Recorder(), {"Bo", "Board", "Back"});
  EXPECT_EQ(visits, (Visits{{"Board", 0}, {"Row", 1}, {"Tile A", 2}, {"Tile B", 2}, {"Frame", 1}, {"Background", 0}}));
}

TEST_F(HierarchyUtilsTest, NoPrefixesWalkNothing) {
  HierarchyUtils::IterateScene(Recorder(), {});
  EXPECT_TRUE(visits.empty());
}

}  // namespace
