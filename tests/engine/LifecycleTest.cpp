/*
 * Pins when the engine calls a component's hooks: on being added, in each frame, on activation, on
 * destruction and on a change of scene. Recorder components write "name.Hook" to a journal owned
 * by the test, which is compared with the exact sequence expected. Tests often clear the journal
 * after their set-up, so that only the hooks under test remain. The journal is declared before the
 * host so that it is still alive if objects write to it while the host goes.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "tests/engine/Recorder.h"

namespace {

using Engine::HeadlessHost;
using Engine::SceneObject;
using EngineTest::Recorder;
using Journal = std::vector<std::string>;

TEST(Lifecycle, HooksRunInTheDocumentedOrder) {
  Journal journal;
  HeadlessHost host;
  SceneObject& object = SceneObject::Create("a");
  object.AddComponent<Recorder>(journal, "a");
  // Awake and OnEnable run inside AddComponent itself, while Start waits for the first step.
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
  host.Step();
  host.Step();
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
  journal.clear();
  Engine::DestroyImmediate(object);
  EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, UpdatesRunInTheOrderComponentsWereAdded) {
  Journal journal;
  HeadlessHost host;
  SceneObject& parent = SceneObject::Create("p");
  SceneObject& child = SceneObject::Create("c", &parent);
  // The child's component is added first although the parent was created first, which tells the
  // order of adding apart from the order of the tree.
  child.AddComponent<Recorder>(journal, "c");
  parent.AddComponent<Recorder>(journal, "p");
  host.Step();
  journal.clear();
  host.Step();
  EXPECT_EQ(journal, (Journal{"c.Update", "p.Update"}));
}

TEST(Lifecycle, ConstructionDefersAwakeUntilTheTreeIsBuilt) {
  Journal journal;
  HeadlessHost host;
  // While the builder runs, Awake is held back, so "built root" comes before "root.Awake".
  // Afterwards the tree is woken from the root down, each component getting Awake and then
  // OnEnable, and an Awake can rely on the finished tree.
  host.GetRuntime().RegisterTemplate("Pair", [&](SceneObject& root) {
    root.AddComponent<Recorder>(journal, "root");
    journal.push_back("built root");
    SceneObject::Create("child", &root).AddComponent<Recorder>(journal, "child");
  });
  SceneObject* made = Engine::Templates::Instantiate("Pair", nullptr, {1.0f, 2.0f, 0.0f});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "Pair");
  EXPECT_EQ(made->WorldPosition(), (Engine::Vec3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(journal, (Journal{"built root", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  // A name that was never registered gives null, so callers have to check the result.
  EXPECT_EQ(Engine::Templates::Instantiate("Missing"), nullptr);
}

TEST(Lifecycle, InactiveObjectsWaitForActivationBeforeAwake) {
  Journal journal;
  HeadlessHost host;
  SceneObject& object = SceneObject::Create("a");
  // Must come before AddComponent, which on an active object would run Awake at once.
  object.SetActive(false);
  object.AddComponent<Recorder>(journal, "a");
  host.Step();
  EXPECT_TRUE(journal.empty());
  // Activation wakes the component within the call, without waiting for a step.
  object.SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
  host.Step();
  object.SetActive(false);
  EXPECT_EQ(journal.back(), "a.OnDisable");
  journal.clear();
  host.Step();
  EXPECT_TRUE(journal.empty());
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtree) {
  Journal journal;
  HeadlessHost host;
  SceneObject& parent = SceneObject::Create("p");
  SceneObject& child = SceneObject::Create("c", &parent);
  child.AddComponent<Recorder>(journal, "c");
  journal.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child keeps its own flag, and only the parent's state holds it back. That is why
  // activating the parent again brings the child back, with OnEnable but no second Awake.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_EQ(journal, (Journal{"c.OnDisable"}));
  parent.SetActive(true);
  EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentsDoNotUpdate) {
  Journal journal;
  HeadlessHost host;
  SceneObject& object = SceneObject::Create("a");
  auto& recorder = object.AddComponent<Recorder>(journal, "a");
  // Switched off before any step, so Start has not run yet and is put off until the component is
  // enabled again.
  recorder.SetEnabled(false);
  journal.clear();
  host.StepFrames(2);
  EXPECT_TRUE(journal.empty());
  recorder.SetEnabled(true);
  host.Step();
  EXPECT_EQ(journal, (Journal{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
  Journal journal;
  HeadlessHost host;
  SceneObject& object = SceneObject::Create("a");
  object.AddComponent<Recorder>(journal, "a");
  Engine::Ref<SceneObject> ref(object);
  Engine::Destroy(object);
  // Destroy only marks the object: it is still reachable, and even gets its first Start and
  // Update, until the step ends and the reference turns empty.
  EXPECT_TRUE(ref);
  host.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, DestroyTearsDownParentsBeforeChildren) {
  Journal journal;
  HeadlessHost host;
  SceneObject& parent = SceneObject::Create("p");
  parent.AddComponent<Recorder>(journal, "p");
  SceneObject::Create("c", &parent).AddComponent<Recorder>(journal, "c");
  journal.clear();
  Engine::DestroyImmediate(parent);
  // Each object finishes both hooks before its children begin, so a parent's OnDestroy runs while
  // the child has not yet been torn down.
  EXPECT_EQ(journal, (Journal{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_TRUE(host.GetRuntime().Roots().empty());
}

TEST(Lifecycle, SceneLoadHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  Journal journal;
  HeadlessHost host;
  host.GetRuntime().RegisterScene("Next", [&] { SceneObject::Create("fresh").AddComponent<Recorder>(journal, "n"); });
  host.BuildScene("First", [&] {
    SceneObject::Create("old").AddComponent<Recorder>(journal, "o");
    SceneObject& kept = SceneObject::Create("kept");
    Engine::KeepAcrossScenes(kept);
  });
  host.Step();
  journal.clear();
  // Load only notes the request, so the active name stays "First" until the step ends. The old
  // scene still gets its Update, then is torn down before the new one is built, and the fresh
  // component has to wait for a later frame for its Start.
  EXPECT_TRUE(Engine::Scenes::Load("Next"));
  EXPECT_EQ(Engine::Scenes::ActiveName(), "First");
  host.Step();
  EXPECT_EQ(Engine::Scenes::ActiveName(), "Next");
  EXPECT_EQ(journal, (Journal{"o.Update", "o.OnDisable", "o.OnDestroy", "n.Awake", "n.OnEnable"}));
  const auto& roots = host.GetRuntime().Roots();
  ASSERT_EQ(roots.size(), 2u);
  // The kept object stays in the list of roots, ahead of those the new scene makes.
  EXPECT_EQ(roots[0]->Name(), "kept");
  EXPECT_EQ(roots[1]->Name(), "fresh");
}

TEST(Lifecycle, LoadingAnUnknownSceneIsAnError) {
  HeadlessHost host;
  EXPECT_FALSE(Engine::Scenes::Load("Nowhere"));
  EXPECT_TRUE(host.Logged(Engine::LogLevel::Error, "Scene \"Nowhere\" is not registered."));
}

TEST(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
  Journal journal;
  HeadlessHost host;
  // Adds a component in the middle of the update pass, once only thanks to the flag. The newcomer
  // wakes at once but must not get Start or Update in the same pass.
  struct Spawner : Engine::Component {
    Journal* journal = nullptr;
    bool spawned = false;
    void Update() override {
      if (!spawned) {
        spawned = true;
        SceneObject::Create("late").AddComponent<Recorder>(*journal, "late");
      }
    }
  };
  // The pointer is set after AddComponent has returned, which is early enough because Update first
  // runs in a step.
  SceneObject::Create("s").AddComponent<Spawner>().journal = &journal;
  host.Step();
  EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
  host.Step();
  EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST(Lifecycle, FindAllListsLiveComponentsOfAType) {
  Journal journal;
  HeadlessHost host;
  SceneObject& a = SceneObject::Create("a");
  a.AddComponent<Recorder>(journal, "a");
  SceneObject& b = SceneObject::Create("b");
  b.AddComponent<Recorder>(journal, "b");
  // Inactive objects are left out unless the argument is true, so the counts are 1 and 2.
  // Destroying "a" at once then leaves only the inactive "b".
  b.SetActive(false);
  EXPECT_EQ(Engine::FindAll<Recorder>().size(), 1u);
  EXPECT_EQ(Engine::FindAll<Recorder>(true).size(), 2u);
  Engine::DestroyImmediate(a);
  EXPECT_EQ(Engine::FindAll<Recorder>(true).size(), 1u);
}

}  // namespace
