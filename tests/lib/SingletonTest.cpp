/*
 * Checks the life of a singleton component: made on first access, found again, kept or dropped on
 * a scene change, and reduced to one when duplicates appear. Small service types each stand for
 * one variant, such as persistent or made from a template. Each test builds its own HeadlessHost
 * first, because the services live as components in that host's scene. Instantiated and IsAlive
 * are tested apart, since they give different answers after a duplicate has been destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "lib/Singleton.h"

namespace LibTest {

using Engine::HeadlessHost;
using Engine::LogLevel;
using Engine::SceneObject;
using Lib::Singleton::MissingPrefabError;
using Lib::Singleton::PrefabAttribute;
using Lib::Singleton::Singleton;

// The expected object name "LibTest.Service" includes the namespace, so renaming or moving these
// types changes what the tests must compare with.
class Service : public Singleton<Service> {};

class KeptService : public Singleton<KeptService> {
 public:
  // Setting the flag in the constructor puts it in place before any start-up hook can run.
  KeptService() { Persistent = true; }
};

// Counts its own start-up work, which must run for the kept instance only.
class CountingService : public Singleton<CountingService> {
 public:
  // Being static, the count outlives a host, so the test that reads it sets it to zero first.
  static inline int startups = 0;

 protected:
  void Awake() override {
    // The base call comes first because it decides whether this instance is a duplicate and
    // destroys it if so. Counting before it would count the duplicate too.
    Singleton<CountingService>::Awake();
    if (!IsDestroyed()) {
      ++startups;
    }
  }
};

class TemplatedService : public Singleton<TemplatedService> {
 public:
  // With this member, Instance builds the service from the named template instead of making an
  // object named after the type.
  static constexpr PrefabAttribute PREFAB{"Templated Service"};
};

std::size_t RootsNamed(const HeadlessHost& host, const std::string& name) {
  std::size_t count = 0;
  for (const auto& root : const_cast<HeadlessHost&>(host).GetRuntime().Roots()) {
    // Looks at root objects only, and skips those already destroyed but still listed.
    count += root->Name() == name && !root->IsDestroyed() ? 1 : 0;
  }
  return count;
}

TEST(Singleton, FirstAccessMakesAnObjectNamedAfterTheType) {
  HeadlessHost host;
  EXPECT_FALSE(Service::IsAlive());
  Service& service = Service::Instance();
  EXPECT_TRUE(Service::Instantiated());
  EXPECT_EQ(service.Object().Name(), "LibTest.Service");
  EXPECT_EQ(&Service::Instance(), &service);
  EXPECT_EQ(RootsNamed(host, "LibTest.Service"), 1u);
}

TEST(Singleton, IsAliveNeverCreates) {
  HeadlessHost host;
  // Services made under an earlier test's host must not be reported as alive under this new one.
  EXPECT_FALSE(Service::IsAlive());
  EXPECT_FALSE(Service::IsAlive());
  EXPECT_TRUE(host.GetRuntime().Roots().empty());
}

TEST(Singleton, ANonPersistentServiceEndsWithItsScene) {
  HeadlessHost host;
  host.BuildScene("First", [] {});
  host.GetRuntime().RegisterScene("Second", [] {});
  Service* first = &Service::Instance();
  // Load only asks for the change; the Step below carries it out and takes the service's object
  // with the old scene. Instance then makes a new one, so the old pointer is not used again.
  Engine::Scenes::Load("Second");
  host.Step();
  EXPECT_FALSE(Service::IsAlive());
  EXPECT_EQ(RootsNamed(host, "LibTest.Service"), 0u);
  EXPECT_EQ(Service::Instance().Object().Name(), "LibTest.Service");
  (void)first;
}

TEST(Singleton, APersistentServiceSurvivesSceneChanges) {
  HeadlessHost host;
  host.BuildScene("First", [] {});
  host.GetRuntime().RegisterScene("Second", [] {});
  KeptService& kept = KeptService::Instance();
  Engine::Scenes::Load("Second");
  host.Step();
  EXPECT_TRUE(KeptService::IsAlive());
  EXPECT_EQ(&KeptService::Instance(), &kept);
}

TEST(Singleton, TwoPlacedObjectsKeepTheFirstAndWarnOnce) {
  HeadlessHost host;
  SceneObject* first = nullptr;
  host.BuildScene("Two", [&] {
    first = &SceneObject::Create("A");
    first->AddComponent<Service>();
    SceneObject::Create("B").AddComponent<Service>();
  });
  const std::string warning =
      "There is more than one instance of Singleton of type \"LibTest.Service\". Keeping the first one. "
      "Destroying the others.";
  // The warning is already there once the scene is built. It is counted again after the Step to
  // show that the next frame and Instance add no second one.
  EXPECT_EQ(host.LogTexts(LogLevel::Warning), std::vector<std::string>{warning});
  host.Step();
  EXPECT_EQ(&Service::Instance().Object(), first);
  EXPECT_EQ(RootsNamed(host, "A"), 1u);
  EXPECT_EQ(RootsNamed(host, "B"), 0u);
  EXPECT_EQ(host.LogTexts(LogLevel::Warning).size(), 1u);
}

TEST(Singleton, AnObjectPlacedBesideAPersistentInstanceIsDestroyedAtOnce) {
  HeadlessHost host;
  host.BuildScene("First", [] {});
  KeptService& kept = KeptService::Instance();
  bool duplicateGoneBeforeFrame = false;
  host.GetRuntime().RegisterScene("Second", [] {
    SceneObject::Create("Duplicate").AddComponent<KeptService>();
  });
  // LoadSceneNow changes the scene within the call, so the count taken next shows the duplicate
  // gone without any Step.
  host.GetRuntime().LoadSceneNow("Second");
  duplicateGoneBeforeFrame = RootsNamed(host, "Duplicate") == 0;
  EXPECT_TRUE(duplicateGoneBeforeFrame);
  EXPECT_EQ(&KeptService::Instance(), &kept);
}

TEST(Singleton, DestroyingADuplicateLeavesTheSurvivorToBeFoundAgain) {
  HeadlessHost host;
  Service& service = Service::Instance();
  SceneObject::Create("Late").AddComponent<Service>();
  // Destroying the duplicate clears the stored instance although the first service lives on. The
  // next Instance has to search the scene and find that one; creating another would change the
  // address and the root count.
  EXPECT_FALSE(Service::Instantiated());
  EXPECT_EQ(&Service::Instance(), &service);
  EXPECT_TRUE(Service::Instantiated());
  EXPECT_EQ(RootsNamed(host, "LibTest.Service"), 1u);
}

// Components that leave the service test IsAlive first; it must not report the service
// gone while it lives on, or they would leave it holding a handler of a destroyed object.
TEST(Singleton, IsAliveWhileTheSurvivorOfADuplicateLives) {
  HeadlessHost host;
  Service::Instance();
  SceneObject::Create("Late").AddComponent<Service>();
  EXPECT_FALSE(Service::Instantiated());
  // IsAlive cannot rely on the stored instance alone, which is empty at this point. It turns false
  // only after the survivor itself has been destroyed.
  EXPECT_TRUE(Service::IsAlive());
  Engine::DestroyImmediate(Service::Instance().Object());
  EXPECT_FALSE(Service::IsAlive());
}

TEST(Singleton, AnObjectRegisteredBeforeItsOwnHookStaysAlive) {
  HeadlessHost host;
  SceneObject* placed = nullptr;
  {
    Engine::ConstructionScope scope;
    placed = &SceneObject::Create("Placed");
    placed->AddComponent<Service>();
    // Inside the scope the component's start-up hook has not run yet, so Instance registers it
    // first. When the hook runs later it finds itself registered and must not take that for a
    // duplicate.
    EXPECT_EQ(&Service::Instance().Object(), placed);
  }
  host.Step();
  EXPECT_FALSE(placed->IsDestroyed());
  EXPECT_EQ(&Service::Instance().Object(), placed);
  EXPECT_TRUE(host.LogTexts(LogLevel::Warning).empty());
}

TEST(Singleton, StartUpWorkRunsForTheKeptInstanceOnly) {
  HeadlessHost host;
  CountingService::startups = 0;
  CountingService::Instance();
  SceneObject::Create("Duplicate").AddComponent<CountingService>();
  host.Step();
  EXPECT_EQ(CountingService::startups, 1);
}

TEST(Singleton, ATemplatedServiceIsMadeFromItsTemplate) {
  HeadlessHost host;
  int built = 0;
  Engine::Templates::Register("Templated Service", [&](SceneObject& root) {
    ++built;
    root.AddComponent<TemplatedService>();
    SceneObject::Create("Part", &root);
  });
  TemplatedService& service = TemplatedService::Instance();
  EXPECT_EQ(built, 1);
  EXPECT_EQ(service.Object().Name(), "Templated Service");
  EXPECT_NE(service.Object().FindChild("Part"), nullptr);
  // One component means that the template's own was used and no second one was added.
  EXPECT_EQ(service.Object().GetComponents<TemplatedService>().size(), 1u);
}

TEST(Singleton, ATemplateWithoutTheComponentGetsOneAdded) {
  HeadlessHost host;
  // This builder adds nothing to the object, so the component can only come from Instance.
  Engine::Templates::Register("Templated Service", [](SceneObject&) {});
  TemplatedService& service = TemplatedService::Instance();
  EXPECT_EQ(service.Object().Name(), "Templated Service");
  EXPECT_EQ(service.Object().GetComponents<TemplatedService>().size(), 1u);
}

TEST(Singleton, AMissingTemplateRaisesAndTheNextAccessTriesAgain) {
  HeadlessHost host;
  try {
    TemplatedService::Instance();
    // Reached only if Instance did not throw; FAIL then records the failure and returns from the
    // test.
    FAIL() << "expected MissingPrefabError";
  } catch (const MissingPrefabError& error) {
    EXPECT_STREQ(error.what(),
                 "Could not find Prefab \"Templated Service\" on Resources for Singleton of type "
                 "\"LibTest.TemplatedService\".");
  }
  // The failed access leaves nothing stored, so once the template is registered the next call
  // succeeds.
  EXPECT_FALSE(TemplatedService::Instantiated());
  Engine::Templates::Register("Templated Service", [](SceneObject&) {});
  EXPECT_EQ(TemplatedService::Instance().Object().Name(), "Templated Service");
}

}  // namespace LibTest
