/*
 * Writes JSON files into a content folder, registers them as templates and checks the object trees
 * instantiated from them. A test writes its files first, then calls RegisterAll, then Instantiate.
 * Faults in a file show up as error lines in the host's log, which the tests search by fragments,
 * while a Probe component carries its configuration and the moment of its waking back out of the
 * built tree.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/prefab/Prefabs.h"
#include "engine/render/SortingGroup.h"
#include "tests/engine/TempContent.h"

namespace {

using Engine::LogLevel;
using Engine::SceneObject;
namespace Prefabs = Engine::Prefabs;

// Remembers what it was configured with and what it saw when it woke.
class Probe : public Engine::Component {
 public:
  // A missing key leaves 0, so the bare Probe on Eyes is valid.
  void Configure(const nlohmann::json& json) { value = json.value("value", 0); }
  int value = 0;
  std::size_t childrenAtAwake = 0;
  bool awoken = false;

 protected:
  void Awake() override {
    awoken = true;
    // Counted at the moment of waking, so it tells whether the children were attached before or
    // after.
    childrenAtAwake = Object().ChildCount();
  }
};

// One line has to hold all the fragments; fragments spread over two lines do not count. With no
// error logged the answer is false, even for an empty list of parts.
bool AnyErrorMentionsAll(const Engine::HeadlessHost& host, const std::vector<std::string>& parts) {
  for (const std::string& line : host.LogTexts(LogLevel::Error)) {
    bool all = true;
    for (const std::string& part : parts) {
      all = all && line.find(part) != std::string::npos;
    }
    if (all) {
      return true;
    }
  }
  return false;
}

class PrefabTest : public ::testing::Test {
 protected:
  // The host and the content folder already exist when this body runs. Each test gets a new
  // fixture, so the registration is repeated for each.
  PrefabTest() { Engine::ComponentFactory::Register<Probe>("Probe"); }

  Engine::HeadlessHost host;
  EngineTest::TempContent content;
};

TEST_F(PrefabTest, EveryFileBecomesATemplateNamedAfterIt) {
  content.Write("prefabs/Fruit Zero.json", R"({
    "name": "Fruit0", "position": [5, 5, 5], "scale": [2, 3], "rotation": 45,
    "components": [{"type": "Probe", "value": 7}, {"type": "SortingGroup", "layer": "Items", "order": 3}],
    "children": [
      {"name": "Body", "position": [0.5, 0.25], "components": [{"type": "Probe", "value": 1}],
       "children": [{"name": "Eyes", "active": false, "components": [{"type": "Probe"}]}]},
      {"name": "Shadow", "position": [0, -0.1, 0.5]}
    ]})");
  content.Write("prefabs/Heart.json", R"({"name": "Heart"})");
  content.Write("prefabs/readme.txt", "not a template");

  // The text file is not counted.
  EXPECT_EQ(Prefabs::RegisterAll(), 2u);
  EXPECT_TRUE(Engine::Templates::Exists("Heart"));
  // The position passed here replaces [5, 5, 5] from the file, and the object takes the file's
  // name, not the "Fruit0" inside it.
  SceneObject* fruit = Engine::Templates::Instantiate("Fruit Zero", nullptr, {1, 2, 0});
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->Name(), "Fruit Zero");
  EXPECT_EQ(fruit->WorldPosition(), (Engine::Vec3{1, 2, 0})) << "placed where instantiated";
  // The file gives two numbers. The missing z of a scale becomes 1, while that of a position
  // becomes 0, as Body shows.
  EXPECT_EQ(fruit->LocalScale(), (Engine::Vec3{2, 3, 1}));
  EXPECT_FLOAT_EQ(fruit->LocalRotation(), 45.0f);

  Probe* probe = fruit->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->value, 7);
  EXPECT_TRUE(probe->awoken);
  // Body and Shadow are the direct children; Eyes belongs to Body and is not counted.
  EXPECT_EQ(probe->childrenAtAwake, 2u) << "Awake waits until the whole tree is built";
  const auto* sorting = fruit->GetComponent<Engine::SortingGroup>();
  ASSERT_NE(sorting, nullptr);
  EXPECT_EQ(sorting->SortingOrder(), 3);

  SceneObject* body = fruit->FindChild("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->LocalPosition(), (Engine::Vec3{0.5f, 0.25f, 0}));
  EXPECT_EQ(body->GetComponent<Probe>()->value, 1);
  SceneObject* eyes = fruit->FindChild("Body/Eyes");
  ASSERT_NE(eyes, nullptr);
  EXPECT_FALSE(eyes->ActiveSelf());
  // An inactive object is built with its components, but they have not woken.
  EXPECT_FALSE(eyes->GetComponent<Probe>()->awoken);
  const SceneObject* shadow = fruit->FindChild("Shadow");
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->LocalPosition(), (Engine::Vec3{0, -0.1f, 0.5f}));
  EXPECT_TRUE(host.LogTexts(LogLevel::Error).empty());
}

TEST_F(PrefabTest, BadPartsAreLoggedWithTheirFileAndSkipped) {
  content.Write("prefabs/Bad.json", R"({
    "name": "Bad", "colour": [1, 0, 0],
    "components": [{"type": "NoSuchType"}, {"value": 3}, {"type": "Probe", "value": 2}],
    "children": [{"name": "Child", "position": "left"}, {"position": [1, 1]}, 5]})");
  ASSERT_EQ(Prefabs::RegisterAll(), 1u);

  SceneObject* bad = Engine::Templates::Instantiate("Bad");
  ASSERT_NE(bad, nullptr);
  // The Probe stands after two unusable entries, so a refused component does not end the list.
  EXPECT_EQ(bad->GetComponent<Probe>()->value, 2);
  // Child keeps its place despite its bad position, and so does the nameless one; only the number
  // 5 is dropped.
  EXPECT_EQ(bad->ChildCount(), 2u);
  const std::string file = "prefabs/Bad.json";
  EXPECT_TRUE(AnyErrorMentionsAll(host, {"\"NoSuchType\"", "\"Bad\"", file}));
  EXPECT_TRUE(AnyErrorMentionsAll(host, {"\"colour\"", file}));
  EXPECT_TRUE(AnyErrorMentionsAll(host, {"\"type\"", file}));
  EXPECT_TRUE(AnyErrorMentionsAll(host, {"Bad/Child", "\"position\"", file}));
  EXPECT_TRUE(AnyErrorMentionsAll(host, {"\"name\"", file}));
  EXPECT_TRUE(AnyErrorMentionsAll(host, {"\"children\"", file}));
}

// Twenty thousand levels of children used to overflow the stack while the template was built.
TEST_F(PrefabTest, ChildrenNestedBeyondTheDepthLimitAreRefusedWithOneError) {
  // Each pass opens one object and its children array, Leaf goes in the middle and the second loop
  // closes them all, so the JSON is well formed and only its depth is unusual.
  std::string deep;
  constexpr int LEVELS = 20000;
  for (int i = 0; i < LEVELS; ++i) {
    deep += R"({"name": "N", "children": [)";
  }
  deep += R"({"name": "Leaf"})";
  for (int i = 0; i < LEVELS; ++i) {
    deep += "]}";
  }
  content.Write("prefabs/Deep.json", deep);
  ASSERT_EQ(Prefabs::RegisterAll(), 1u);

  SceneObject* root = Engine::Templates::Instantiate("Deep");
  ASSERT_NE(root, nullptr);
  int depth = 0;
  // Follows the first child down. The root is at depth 0, so the count is the number of levels
  // below it.
  for (const SceneObject* object = root; object->ChildCount() > 0; object = &object->Child(0)) {
    ++depth;
  }
  EXPECT_EQ(depth, Prefabs::MAX_DEPTH);
  // One refusal cuts off everything below it, so the thousands of deeper levels add no errors of
  // their own.
  ASSERT_EQ(host.LogTexts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(AnyErrorMentionsAll(host, {"nested 256 deep", "prefabs/Deep.json"}));
  Engine::DestroyImmediate(*root);
}

TEST_F(PrefabTest, ABrokenFileIsNotRegisteredAndTheOthersAre) {
  // Broken ends in the middle of an object, and List is valid JSON but has an array at the top;
  // neither becomes a template.
  content.Write("prefabs/Broken.json", R"({"name": "Broken", )");
  content.Write("prefabs/List.json", R"([1, 2])");
  content.Write("prefabs/Good.json", R"({"name": "Good"})");

  EXPECT_EQ(Prefabs::RegisterAll(), 1u);
  EXPECT_FALSE(Engine::Templates::Exists("Broken"));
  EXPECT_FALSE(Engine::Templates::Exists("List"));
  EXPECT_TRUE(Engine::Templates::Exists("Good"));
  EXPECT_TRUE(AnyErrorMentionsAll(host, {"prefabs/Broken.json"}));
  EXPECT_TRUE(AnyErrorMentionsAll(host, {"prefabs/List.json"}));
}

TEST_F(PrefabTest, TheFactoryKnowsTheEngineTypes) {
  // The fixture registers only Probe, so these names must be known without help from the test.
  for (const char* type : {"SpriteRenderer", "SortingGroup", "AudioSource", "MusicSource"}) {
    EXPECT_TRUE(Engine::ComponentFactory::Has(type)) << type;
  }
  SceneObject* object = nullptr;
  // The pointer is filled inside the builder, and the next line needs it set once BuildScene
  // returns.
  host.BuildScene("Factory", [&] { object = &SceneObject::Create("Plain"); });
  EXPECT_EQ(Engine::ComponentFactory::Create("Nothing", *object, nlohmann::json::object()), nullptr);
  EXPECT_TRUE(AnyErrorMentionsAll(host, {"\"Nothing\"", "\"Plain\""}));
}

}  // namespace
