// With reduced motion the scenery stands still: clouds, sun rays, waves and wiggles keep
// their places, and move again once it is switched off.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "progress/Settings.h"
#include "scenery/Sky.h"
#include "scenery/Waves.h"
#include "scenery/Wiggle.h"
#include "tests/scenery/SceneryFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vec3;
using SceneryTest::FRAME;

// Settings are reached through one shared instance, so they are reset on both sides of a test.
// Reduced motion is switched on before a scene is built, so its components find it on from their
// first frame.
class ReducedMotionTest : public SceneryTest::SceneryFixture {
 protected:
  void SetUp() override {
    SceneryFixture::SetUp();
    Settings::Instance().Reset();
    Settings::Instance().SetReducedMotion(true);
  }
  // GoogleTest runs this even after a failed assertion, so the switch never stays on for the next
  // test.
  void TearDown() override { Settings::Instance().Reset(); }
};

// Every moving part of a scenery template, by its path under the template's root.
struct SceneryCase {
  const char* templateName;
  std::vector<const char*> parts;
};

TEST_F(ReducedMotionTest, TheSkyAndTheWavesStandStillAndMoveAgainWhenSwitchedOff) {
  const SceneryCase cases[] = {
      {"Sky", {"Cloud0", "Cloud1", "Sun Rays/Ray0", "Sun Rays/Ray1", "Sun Rays/Ray2", "Sun Rays/Ray3"}},
      {"World2 Waves", {"Wave0", "Wave1", "Wave2", "Wave3"}},
  };
  for (const SceneryCase& c : cases) {
    SCOPED_TRACE(c.templateName);
    // The case before this one ended with motion switched on, so it has to be set again before
    // building.
    Settings::Instance().SetReducedMotion(true);
    SceneObject& root = Build(c.templateName);
    // Places are recorded only after one frame, so that whatever the first frame sets up is not
    // mistaken for motion.
    host.Step(FRAME);
    std::vector<Vec3> places, scales;
    for (const char* part : c.parts) {
      SceneObject* object = root.FindChild(part);
      ASSERT_NE(object, nullptr) << part;
      places.push_back(object->LocalPosition());
      scales.push_back(object->LocalScale());
    }
    host.StepSeconds(5.0f, FRAME);
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
      SCOPED_TRACE(c.parts[i]);
      // The comparison is exact on purpose: even a tiny drift over the five seconds fails.
      EXPECT_EQ(root.FindChild(c.parts[i])->LocalPosition(), places[i]);
      EXPECT_EQ(root.FindChild(c.parts[i])->LocalScale(), scales[i]);
    }

    Settings::Instance().SetReducedMotion(false);
    host.StepSeconds(5.0f, FRAME);
    bool moved = false;
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
      const SceneObject* object = root.FindChild(c.parts[i]);
      // Clouds and rays change their position and waves their scale, so either change counts, and
      // one moving part is enough.
      moved = moved || object->LocalPosition() != places[i] || object->LocalScale() != scales[i];
    }
    EXPECT_TRUE(moved);
  }
}

TEST_F(ReducedMotionTest, AWiggleRestsAtItsPlaceAndWobblesOnlyWithoutIt) {
  Engine::RectTransform* rect = nullptr;
  host.BuildScene("Wiggle", [&rect] {
    SceneObject& title = SceneObject::Create("Title");
    rect = &title.AddComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition({100.0f, 50.0f});
    Wiggle& wiggle = title.AddComponent<Wiggle>();
    wiggle.offsetX = 3.0f;
    wiggle.durationX = 7.0f;
    wiggle.offsetY = 4.0f;
    wiggle.durationY = 5.0f;
  });
  // Nothing has moved it, so the rectangle still has exactly the position given in the builder.
  host.StepSeconds(3.0f, FRAME);
  EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vec2{100.0f, 50.0f}));

  Settings::Instance().SetReducedMotion(false);
  host.StepSeconds(1.0f, FRAME);
  EXPECT_NE(rect->AnchoredPosition(), (Engine::Vec2{100.0f, 50.0f}));

  // Switched on mid-wobble, it goes back to where it rests.
  Settings::Instance().SetReducedMotion(true);
  // A single frame must be enough to bring it back. The two seconds after that show that it also
  // stays there.
  host.Step(FRAME);
  EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vec2{100.0f, 50.0f}));
  host.StepSeconds(2.0f, FRAME);
  EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vec2{100.0f, 50.0f}));
}

}  // namespace
