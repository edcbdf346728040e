/*
 * Exercises a pool that builds components from a named template, hands them out and takes them
 * back. The fixture registers a "Coin" template whose builder counts its runs, which tells items
 * newly built from items merely reused. The tests spawn and despawn through FastPool, then look at
 * the pointers handed out, the state of the scene objects behind them and the log lines gathered
 * by the headless host. Null from Spawn() is a normal answer here, when nothing is free and the
 * pool may not or cannot grow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "lib/pooling/FastPool.h"

namespace {

using Engine::HeadlessHost;
using Engine::LogLevel;
using Engine::SceneObject;
using Lib::PrefabPooling::FastPool;

class Coin : public Engine::Component {};

class FastPoolTest : public testing::Test {
 protected:
  FastPoolTest() {
    Engine::Templates::Register("Coin", [this](SceneObject& root) {
      ++built;
      root.AddComponent<Coin>();
    });
  }
  // Constructed before the constructor body runs, so the template is registered with a host in
  // place. The builder captures `this` and must not run once the fixture is gone.
  HeadlessHost host;
  int built = 0;
};

TEST_F(FastPoolTest, MakesItsItemsUpFrontSwitchedOff) {
  SceneObject& parent = SceneObject::Create("Coins");
  std::vector<Coin*> made;
  FastPool<Coin> pool("Coin", 3, &parent, [&](Coin& coin) { made.push_back(&coin); });
  EXPECT_EQ(built, 3);
  EXPECT_EQ(pool.SpawnedCount(), 3);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(parent.ChildCount(), 3u);
  for (Coin* coin : made) {
    EXPECT_FALSE(coin->Object().ActiveSelf());
    EXPECT_EQ(coin->Object().Parent(), &parent);
  }
}

TEST_F(FastPoolTest, ItemsStartAtTheOriginUnturnedWhateverTheTemplateSays) {
  Engine::Templates::Register("Tilted Coin", [](SceneObject& root) {
    root.AddComponent<Coin>();
    root.SetLocalPosition({2.0f, 3.0f, 0.0f});
    root.SetLocalRotation(45.0f);
  });
  SceneObject& parent = SceneObject::Create("Coins");
  parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
  // One item is built up front and the second by growing, so both ways of building are checked. A
  // local position of zero puts them where the parent is, at 10, 0, 0, whatever offset the
  // template set.
  FastPool<Coin> pool("Tilted Coin", 1, &parent);
  pool.CanGrow(true);
  pool.Spawn();
  const Coin* grown = pool.Spawn();
  ASSERT_NE(grown, nullptr);
  for (const auto& item : pool.Used()) {
    EXPECT_EQ(item->Object().LocalPosition(), (Engine::Vec3{}));
    EXPECT_EQ(item->Object().LocalRotation(), 0.0f);
  }
}

TEST_F(FastPoolTest, GrowsWhenAllowedAndSaysSo) {
  FastPool<Coin> pool("Coin", 3);
  pool.CanGrow(true);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(pool.Spawn(), nullptr);
  }
  EXPECT_TRUE(host.LogLines().empty());
  // The three items made up front are in use, so this call builds one more. The logged figure is
  // the new total, 3 + 1.
  ASSERT_NE(pool.Spawn(), nullptr);
  EXPECT_EQ(host.LogTexts(LogLevel::Info), std::vector<std::string>{"Increased spawned items for Coin to 4"});
  EXPECT_EQ(pool.Used().size(), 4u);
}

TEST_F(FastPoolTest, HandsOutNothingSilentlyWhenEmptyAndNotGrowing) {
  FastPool<Coin> pool("Coin", 1);
  ASSERT_NE(pool.Spawn(), nullptr);
  EXPECT_EQ(pool.Spawn(), nullptr);
  EXPECT_TRUE(host.LogLines().empty());
  EXPECT_EQ(built, 1);
}

TEST_F(FastPoolTest, TheLastReturnedItemComesBackFirst) {
  FastPool<Coin> pool("Coin", 2);
  pool.SetActiveOnSpawn(true);
  Coin* first = pool.Spawn();
  Coin* second = pool.Spawn();
  EXPECT_TRUE(first->Object().ActiveSelf());
  // Free items form a stack: second goes in, then first on top of it, so the next two spawns give
  // first and then second.
  pool.Despawn(*second);
  pool.Despawn(*first);
  EXPECT_FALSE(first->Object().ActiveSelf());
  EXPECT_TRUE(pool.Used().empty());
  EXPECT_EQ(pool.Spawn(), first);
  EXPECT_EQ(pool.Spawn(), second);
}

TEST_F(FastPoolTest, ItemsStayOffUnlessAskedToSwitchOn) {
  FastPool<Coin> pool("Coin", 1);
  EXPECT_FALSE(pool.Spawn()->Object().ActiveSelf());
}

TEST_F(FastPoolTest, DespawnPutsTheItemBackUnderTheParent) {
  SceneObject& parent = SceneObject::Create("Coins");
  SceneObject& elsewhere = SceneObject::Create("Elsewhere");
  FastPool<Coin> pool("Coin", 1, &parent);
  Coin* coin = pool.Spawn();
  coin->Object().SetParent(&elsewhere);
  pool.Despawn(*coin);
  EXPECT_EQ(coin->Object().Parent(), &parent);
}

TEST_F(FastPoolTest, ReturningAnItemTwiceDoesNotHandItOutTwice) {
  FastPool<Coin> pool("Coin", 2);
  Coin* coin = pool.Spawn();
  pool.Despawn(*coin);
  // If this second return were stacked as well, a and b would be the same coin.
  pool.Despawn(*coin);
  Coin* a = pool.Spawn();
  Coin* b = pool.Spawn();
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.Spawn(), nullptr);
}

TEST_F(FastPoolTest, AForeignItemIsSwitchedOffAndKept) {
  // The pool starts with no items and may not grow, so the coin it hands out later must be the
  // stray it took in.
  FastPool<Coin> pool("Coin", 0);
  Coin& stray = SceneObject::Create("Stray").AddComponent<Coin>();
  pool.Despawn(stray);
  EXPECT_FALSE(stray.Object().ActiveSelf());
  EXPECT_EQ(pool.Spawn(), &stray);
}

TEST_F(FastPoolTest, DespawnAllReturnsEveryItem) {
  FastPool<Coin> pool("Coin", 3);
  pool.SetActiveOnSpawn(true);
  Coin* a = pool.Spawn();
  Coin* b = pool.Spawn();
  pool.DespawnAll();
  EXPECT_TRUE(pool.Used().empty());
  EXPECT_FALSE(a->Object().ActiveSelf());
  EXPECT_FALSE(b->Object().ActiveSelf());
  // Walked from the last to the first, so the first handed out is now on top.
  EXPECT_EQ(pool.Spawn(), a);
}

TEST_F(FastPoolTest, ItemsDestroyedElsewhereAreNeverHandedOut) {
  FastPool<Coin> pool("Coin", 2);
  Coin* kept = pool.Spawn();
  Coin* doomed = pool.Spawn();
  pool.Despawn(*kept);
  pool.Despawn(*doomed);
  // The doomed coin was returned last and would be next out, so Spawn() has to pass over it to
  // reach the kept one.
  Engine::DestroyImmediate(doomed->Object());
  host.Step();
  EXPECT_EQ(pool.Spawn(), kept);
  EXPECT_EQ(pool.Spawn(), nullptr);
}

TEST_F(FastPoolTest, AMissingTemplateIsAnErrorNotACrash) {
  FastPool<Coin> pool("Nothing", 2);
  pool.CanGrow(true);
  EXPECT_EQ(pool.Spawn(), nullptr);
  // Two failed builds up front and one more when Spawn() tries to grow make three errors.
  EXPECT_EQ(host.LogTexts(LogLevel::Error).size(), 3u);
}

}  // namespace
