/*
 * Checks how pooled copies of a template are built, handed out, taken back and reused. The fixture
 * registers one template, "Coin", whose builder counts its runs and gives each copy a journal to
 * write to, so tests can tell a reused copy from a new one and see which callbacks ran. The pools
 * are reached through static functions and would carry over from test to test, so the fixture
 * resets them on both sides of each one. One test uses a pool object directly, without the static
 * system.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "lib/pooling/IPoolableComponent.h"
#include "lib/pooling/PrefabPool.h"
#include "lib/pooling/PrefabPoolingSystem.h"

namespace {

using Engine::HeadlessHost;
using Engine::LogLevel;
using Engine::SceneObject;
using Engine::Vec3;
using Lib::PrefabPooling::PoolableComponent;
using Lib::PrefabPooling::PrefabPool;
using Lib::PrefabPooling::PrefabPoolingSystem;

// The callbacks use the journal pointer unchecked, so the builder has to set it before the copy is
// first spawned.
class Journaled : public PoolableComponent {
 public:
  std::vector<std::string>* journal = nullptr;
  void Spawned() override { journal->push_back("Spawned " + Object().Name()); }
  void Despawned() override { journal->push_back("Despawned " + Object().Name()); }
};

class PrefabPoolingTest : public testing::Test {
 protected:
  // The host member is constructed before this body runs, so the template is registered with a
  // live host.
  PrefabPoolingTest() {
    PrefabPoolingSystem::Reset();
    Engine::Templates::Register("Coin", [this](SceneObject& root) {
      // Only a builder run raises this count; a spawn served from the pool leaves it unchanged.
      ++built;
      root.AddComponent<Journaled>().journal = &journal;
      // A poolable component on a child is not the object's own: it is not told.
      SceneObject::Create("Shine", &root).AddComponent<Journaled>().journal = &journal;
    });
  }
  // This body runs before the members are destroyed, so the pools are cleared while the host and
  // the journal still exist.
  ~PrefabPoolingTest() override { PrefabPoolingSystem::Reset(); }

  HeadlessHost host;
  int built = 0;
  std::vector<std::string> journal;
};

TEST_F(PrefabPoolingTest, CopiesAreNamedAfterThePoolAndKeepTheirNames) {
  SceneObject* a = PrefabPoolingSystem::Spawn("Coin");
  SceneObject* b = PrefabPoolingSystem::Spawn("Coin");
  EXPECT_EQ(a->Name(), "Coin 0");
  EXPECT_EQ(b->Name(), "Coin 1");
  ASSERT_NE(a->Parent(), nullptr);
  EXPECT_EQ(a->Parent()->Name(), "Coin");
  ASSERT_NE(a->Parent()->Parent(), nullptr);
  EXPECT_EQ(a->Parent()->Parent()->Name(), "Pooling System");
  EXPECT_TRUE(PrefabPoolingSystem::Despawn(*a));
  // The number in the name is given when the copy is built, not when it is spawned: the reused
  // copy is still "Coin 0", not "Coin 2".
  EXPECT_EQ(PrefabPoolingSystem::Spawn("Coin"), a);
  EXPECT_EQ(a->Name(), "Coin 0");
}

TEST_F(PrefabPoolingTest, ASpawnedObjectIsOnAndPlaced) {
  SceneObject* coin = PrefabPoolingSystem::Spawn("Coin", {1.0f, 2.0f, 0.5f}, 30.0f);
  EXPECT_TRUE(coin->ActiveSelf());
  EXPECT_EQ(coin->WorldPosition(), (Vec3{1.0f, 2.0f, 0.5f}));
  EXPECT_FLOAT_EQ(coin->WorldRotation(), 30.0f);
  PrefabPoolingSystem::Despawn(*coin);
  EXPECT_FALSE(coin->ActiveSelf());
  // Position and rotation both differ from the first spawn, so a value left over from the earlier
  // use would show.
  EXPECT_EQ(PrefabPoolingSystem::Spawn("Coin", {-3.0f, 0.0f, 0.0f}, -45.0f), coin);
  EXPECT_EQ(coin->WorldPosition(), (Vec3{-3.0f, 0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(coin->WorldRotation(), -45.0f);
}

TEST_F(PrefabPoolingTest, PrespawnedObjectsServeTheNextSpawns) {
  PrefabPoolingSystem::Prespawn("Coin", 5);
  // Prespawn runs the builder five times at once, the next five spawns add nothing, and the sixth
  // finds the pool empty and builds copy number 6.
  EXPECT_EQ(built, 5);
  for (int i = 0; i < 5; ++i) {
    PrefabPoolingSystem::Spawn("Coin");
  }
  EXPECT_EQ(built, 5);
  PrefabPoolingSystem::Spawn("Coin");
  EXPECT_EQ(built, 6);
}

TEST_F(PrefabPoolingTest, TheLongestIdleObjectComesBackFirst) {
  SceneObject* a = PrefabPoolingSystem::Spawn("Coin");
  SceneObject* b = PrefabPoolingSystem::Spawn("Coin");
  // b goes back first and so has been idle longest. The pool works as a queue; a stack would hand
  // out a first.
  PrefabPoolingSystem::Despawn(*b);
  PrefabPoolingSystem::Despawn(*a);
  EXPECT_EQ(PrefabPoolingSystem::Spawn("Coin"), b);
  EXPECT_EQ(PrefabPoolingSystem::Spawn("Coin"), a);
}

TEST_F(PrefabPoolingTest, PoolableComponentsOnTheObjectHearOfReuse) {
  SceneObject* coin = PrefabPoolingSystem::Spawn("Coin");
  PrefabPoolingSystem::Despawn(*coin);
  // The whole journal is compared, so a call to the child's component would fail the test with an
  // extra "Spawned Shine".
  EXPECT_EQ(journal, (std::vector<std::string>{"Spawned Coin 0", "Despawned Coin 0"}));
}

TEST_F(PrefabPoolingTest, ReturningTwiceIsAnError) {
  SceneObject* coin = PrefabPoolingSystem::Spawn("Coin");
  EXPECT_TRUE(PrefabPoolingSystem::Despawn(*coin));
  EXPECT_FALSE(PrefabPoolingSystem::Despawn(*coin));
  EXPECT_EQ(host.LogTexts(LogLevel::Error), std::vector<std::string>{"Object Coin 0 not managed by pool system!"});
}

TEST_F(PrefabPoolingTest, APoolRefusesObjectsItDidNotHandOut) {
  PrefabPool pool("Coins");
  SceneObject& stray = SceneObject::Create("Stray");
  // A refused object is left as it was, still active, and the pool's own message differs from that
  // of the pooling system.
  EXPECT_FALSE(pool.Despawn(stray));
  EXPECT_TRUE(stray.ActiveSelf());
  EXPECT_EQ(host.LogTexts(LogLevel::Error),
            std::vector<std::string>{"Object Stray is not managed by this object pool!"});
}

TEST_F(PrefabPoolingTest, PoolsOutliveTheirSceneWithoutHandingOutDeadObjects) {
  host.BuildScene("First", [] {});
  host.GetRuntime().RegisterScene("Second", [] {});
  SceneObject* coin = PrefabPoolingSystem::Spawn("Coin");
  PrefabPoolingSystem::Despawn(*coin);
  // The load takes effect during the Step below. The idle coin goes with the first scene while its
  // pool lives on, so the next Spawn must pass over the dead entry.
  Engine::Scenes::Load("Second");
  host.Step();
  SceneObject* fresh = PrefabPoolingSystem::Spawn("Coin");
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsDestroyed());
  // Number 1 shows that the same pool went on counting after the scene change; a new pool would
  // have started again at "Coin 0".
  EXPECT_EQ(fresh->Name(), "Coin 1");
  ASSERT_NE(fresh->Parent(), nullptr);
  EXPECT_FALSE(fresh->Parent()->IsDestroyed());
  EXPECT_TRUE(PrefabPoolingSystem::Despawn(*fresh));
}

TEST_F(PrefabPoolingTest, ResetForgetsThePools) {
  SceneObject* coin = PrefabPoolingSystem::Spawn("Coin");
  PrefabPoolingSystem::Reset();
  // The coin itself still exists here, but no pool knows it any more, so it is refused, and the
  // new pool numbers from 0.
  EXPECT_FALSE(PrefabPoolingSystem::Despawn(*coin));
  EXPECT_EQ(PrefabPoolingSystem::Spawn("Coin")->Name(), "Coin 0");
}

}  // namespace
