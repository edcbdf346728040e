#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Engine::HeadlessHost;
using Engine::SceneObject;

// Destroys its own object at once from the hook the engine is in the middle of calling.
class SelfDestroying : public Engine::Component {
 protected:
  void Awake() override { Engine::DestroyImmediate(Object()); }
};

class DestroyingOnUpdate : public Engine::Component {
 public:
  int updates = 0;

 protected:
  void Update() override {
    Engine::DestroyImmediate(Object());
    ++updates;  // still this object's memory: freed only at the end of the frame
  }
};

TEST(DestroyInHook, AnObjectMayDestroyItselfInAwake) {
  HeadlessHost host;
  SceneObject& object = SceneObject::Create("Self");
  object.AddComponent<SelfDestroying>();
  EXPECT_TRUE(host.GetRuntime().Roots().empty());
  host.Step();
}

TEST(DestroyInHook, AnObjectMayDestroyItselfInAwakeDuringASceneBuild) {
  HeadlessHost host;
  host.BuildScene("Scene", [] {
    SceneObject::Create("Self").AddComponent<SelfDestroying>();
    SceneObject::Create("Other");
  });
  ASSERT_EQ(host.GetRuntime().Roots().size(), 1u);
  EXPECT_EQ(host.GetRuntime().Roots().front()->Name(), "Other");
}

TEST(DestroyInHook, AnObjectMayDestroyItselfInUpdate) {
  HeadlessHost host;
  SceneObject::Create("Self").AddComponent<DestroyingOnUpdate>();
  host.StepFrames(2);
  EXPECT_TRUE(host.GetRuntime().Roots().empty());
}

}  // namespace
