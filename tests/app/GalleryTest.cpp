// The gallery against the built content: every page builds from what the content ships,
// the pages turn, and the characters go through every state.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameComponents.h"
#include "app/gallery/Gallery.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/StateCycler.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace {

using Engine::HeadlessHost;
using Engine::LogLevel;

// GoogleTest makes a new fixture, and so a new host, for each test. The content directory,
// component types, prefabs and scenes are all set up before a test loads its first page.
class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    RegisterGameComponents();
    Engine::Prefabs::RegisterAll();
    RegisterGalleryScenes(host_.GetRuntime());
  }

  // Loads the scene at once and runs one frame before looking for its gallery. The reference
  // belongs to that scene: another Open replaces it, so an older reference must not be used
  // afterwards.
  Gallery& Open(const std::string& scene) {
    EXPECT_TRUE(host_.GetRuntime().LoadSceneNow(scene));
    host_.Step();
    auto galleries = Engine::FindAll<Gallery>();
    EXPECT_EQ(galleries.size(), 1u);
    return *galleries.front();
  }

  // Every component type the gallery's templates name is registered, so any error is one.
  std::vector<std::string> ContentErrors() const { return host_.LogTexts(LogLevel::Error); }

  HeadlessHost host_;
};

TEST_F(GalleryTest, EveryPageBuildsFromTheShippedContentAndDrawsSomething) {
  // Only the count is kept, since the loop below replaces the scene this gallery lives in.
  const std::size_t pages = Open(GALLERY_SCENE).PageCount();
  ASSERT_GE(pages, 8u);
  for (std::size_t page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    host_.ClearLog();
    // Scene names count pages from 1 while PageIndex() counts from 0, so the scene ending in 3
    // opens at index 2.
    Open(std::string(GALLERY_SCENE) + " " + std::to_string(page));
    // The page also runs for a while, so errors logged by its characters in motion are caught as
    // well as those from building it.
    host_.StepSeconds(3.0f);
    std::size_t drawn = 0;
    for (const auto* renderer : Engine::FindAll<Engine::SpriteRenderer>()) {
      drawn += renderer->GetSprite() ? 1 : 0;
    }
    EXPECT_GT(drawn, 0u);
    EXPECT_TRUE(ContentErrors().empty()) << ContentErrors().front();
  }
}

TEST_F(GalleryTest, PagesTurnWithTheKeysAndByThemselvesOnlyInTheTouringScene) {
  Gallery& tour = Open(GALLERY_SCENE);
  EXPECT_EQ(tour.PageIndex(), 0u);
  // The extra 0.1 s takes the clock past the turn even if the summed frame times round down.
  host_.StepSeconds(Gallery::PAGE_SECONDS + 0.1f);
  EXPECT_EQ(tour.PageIndex(), 1u);
  host_.PressKey(Engine::Key::Right);
  host_.Step();
  // The release gets its own frame, so the key is up before the next one goes down.
  host_.ReleaseKey(Engine::Key::Right);
  host_.Step();
  EXPECT_EQ(tour.PageIndex(), 2u);
  host_.PressKey(Engine::Key::Left);
  host_.Step();
  EXPECT_EQ(tour.PageIndex(), 1u);

  Gallery& still = Open(std::string(GALLERY_SCENE) + " 3");
  EXPECT_EQ(still.PageIndex(), 2u);
  // Long enough for two turns in the touring scene; here the index must not move until a key is
  // pressed.
  host_.StepSeconds(Gallery::PAGE_SECONDS * 2.0f);
  EXPECT_EQ(still.PageIndex(), 2u);
  host_.PressKey(Engine::Key::Left);
  host_.Step();
  EXPECT_EQ(still.PageIndex(), 1u);
}

TEST_F(GalleryTest, ACharacterOnTheParadeGoesThroughEveryStateAndStartsAgain) {
  Open(std::string(GALLERY_SCENE) + " 3");
  StateCycler* fruit = nullptr;
  for (StateCycler* cycler : Engine::FindAll<StateCycler>()) {
    // One character is followed by name, so the states of others on the page do not mix into the
    // record.
    if (cycler->Object().Name() == "Fruit0") {
      fruit = cycler;
    }
  }
  ASSERT_NE(fruit, nullptr);
  host_.Step();  // the page's characters start in the frame after it is built
  std::set<std::string> seen;
  std::vector<std::string> order;
  // Runs 2400 frames and notes a state only when it differs from the last one: Idle, Idle, Start
  // is recorded as Idle, Start.
  for (int frame = 0; frame < 60 * 40; ++frame) {
    if (order.empty() || order.back() != fruit->CurrentState()) {
      order.push_back(fruit->CurrentState());
      seen.insert(fruit->CurrentState());
    }
    host_.Step();
  }
  const std::set<std::string> expected = {"Idle", "Start", "Blink", "Jump", "Spy", "Crazy", "HeadRight",
                                          "HeadLeft", "HeadUp", "HeadDown", "FadeOut"};
  EXPECT_EQ(seen, expected);
  // The set drops repeats and the list keeps them. With 11 states, a list of 12 or more means that
  // at least one came round again.
  EXPECT_GT(order.size(), expected.size()) << "it starts again after the last state";
  EXPECT_EQ(order.front(), "Idle");
}

}  // namespace
