// A wiggling title: still during its start-up delay, then swinging around the place it
// had at that moment along the Wiggle curve, one tween per axis.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "lib/easing/EasingFunctions.h"
#include "scenery/Wiggle.h"
#include "tests/scenery/SceneryFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vec2;
using SceneryTest::FRAME;

// Make builds the title and leaves rect and wiggle pointing into the new scene. The two axes have
// cycles of different length, 7 and 5 seconds, so a mix-up between them shows in the expected
// places.
class WiggleTest : public SceneryTest::SceneryFixture {
 protected:
  Wiggle& Make(bool runOnStart, float delay) {
    host.BuildScene("Wiggle", [this, runOnStart, delay] {
      SceneObject& title = SceneObject::Create("Title");
      rect = &title.AddComponent<Engine::RectTransform>();
      rect->SetAnchoredPosition({100.0f, 50.0f});
      wiggle = &title.AddComponent<Wiggle>();
      // Set inside the builder, so that the settings are in place before the first frame can start
      // the routine.
      wiggle->runOnStart = runOnStart;
      wiggle->startUpDelay = delay;
      wiggle->offsetX = 3.0f;
      wiggle->durationX = 7.0f;
      wiggle->periodsX = {1.0f, 1.0f};
      wiggle->offsetY = 4.0f;
      wiggle->durationY = 5.0f;
      wiggle->periodsY = {1.0f, 2.0f};
    });
    return *wiggle;
  }

  Engine::RectTransform* rect = nullptr;
  Wiggle* wiggle = nullptr;
};

// Where the curve puts an axis at seconds into its wobble.
float Curve(float start, float offset, float duration, Vec2 periods, float seconds) {
  // Every cycle repeats the same curve: 9 s into a wobble of 7 s is looked up at 2 s.
  const float u = std::fmod(seconds, duration);
  return start + offset * Lib::Easing::EasingFunctions::Wiggle(u, duration, periods.x, periods.y);
}

TEST_F(WiggleTest, StaysStillThroughItsDelayThenFollowsTheCurveOnBothAxes) {
  Make(true, 2.0f);
  host.Step(FRAME);  // the routine starts before the first frame's updates
  const double delayFrom = Engine::Time::GameTime();
  host.StepSeconds(1.9f, FRAME);
  rect->SetAnchoredPosition({120.0f, 40.0f});  // it wobbles around where it is when the delay ends
  double began = 0.0;
  // Steps frame by frame until either axis moves. What remains in began is the game time of the
  // last frame at rest, from which the curve is counted.
  while (rect->AnchoredPosition() == Vec2{120.0f, 40.0f}) {
    began = Engine::Time::GameTime();
    host.Step(FRAME);
  }
  // The delay can only end on a frame, so it may be off by up to one frame either way.
  EXPECT_GE(began - delayFrom, 2.0 - FRAME);
  EXPECT_LT(began - delayFrom, 2.0 + FRAME);
  // The later times lie past the end of a cycle: at 12.5 s the x axis is 5.5 s into its second
  // cycle and the y axis 2.5 s into its third.
  for (float seconds : {0.5f, 1.75f, 3.5f, 6.0f, 9.0f, 12.5f}) {
    SCOPED_TRACE(std::to_string(seconds) + " s into the wobble");
    host.StepSeconds(seconds - static_cast<float>(Engine::Time::GameTime() - began), FRAME);
    // Measured again because the steps are whole frames and do not land exactly on the wanted
    // second.
    const auto into = static_cast<float>(Engine::Time::GameTime() - began);
    EXPECT_NEAR(rect->AnchoredPosition().x, Curve(120.0f, 3.0f, 7.0f, {1, 1}, into), 0.01f);
    EXPECT_NEAR(rect->AnchoredPosition().y, Curve(40.0f, 4.0f, 5.0f, {1, 2}, into), 0.01f);
  }
}

TEST_F(WiggleTest, WhenNotRunOnStartItWaitsForItsRoutine) {
  Wiggle& made = Make(false, 0.0f);
  host.StepSeconds(3.0f, FRAME);
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{100.0f, 50.0f}));
  // The routine is started by hand, and with a delay of zero the title has left its place within
  // the second.
  made.StartRoutine(made.SetupCo());
  host.StepSeconds(1.0f, FRAME);
  EXPECT_NE(rect->AnchoredPosition(), (Vec2{100.0f, 50.0f}));
}

TEST_F(WiggleTest, AnAxisWithACycleOfNoLengthStaysStill) {
  Make(false, 0.0f);
  // Can still be changed after building because the routine has not been started yet.
  wiggle->durationX = 0.0f;
  wiggle->StartRoutine(wiggle->SetupCo());
  host.StepSeconds(1.0f, FRAME);
  EXPECT_EQ(rect->AnchoredPosition().x, 100.0f);
  EXPECT_TRUE(std::isfinite(rect->AnchoredPosition().y));
  // Each axis is moved on its own, so y goes on wobbling while x, whose cycle has no length, keeps
  // its exact place.
  EXPECT_NE(rect->AnchoredPosition().y, 50.0f);
}

TEST_F(WiggleTest, WithoutARectangleItWarnsAndStaysStill) {
  // The object gets no RectTransform, so there is nothing to move. Only the presence of a warning
  // is checked, not its wording.
  host.BuildScene("Wiggle", [this] { wiggle = &SceneObject::Create("Sprite").AddComponent<Wiggle>(); });
  host.StepSeconds(1.0f, FRAME);
  EXPECT_FALSE(host.LogTexts(Engine::LogLevel::Warning).empty());
}

TEST_F(WiggleTest, TheMenuTitlesSettingsAreRead) {
  host.BuildScene("Menu", [] { Engine::Templates::Instantiate("Menu Title"); });
  host.Step(FRAME);
  EXPECT_TRUE(ErrorsNaming("Wiggle").empty()) << ErrorsNaming("Wiggle").front();
  bool found = false;
  for (const Wiggle* title : Engine::FindAll<Wiggle>()) {
    // The title is recognised by its delay, as the template may hold other wiggles.
    if (title->startUpDelay == 0.8f) {
      found = true;
      EXPECT_EQ(title->durationX, 7.0f);
      EXPECT_EQ(title->periodsY, (Vec2{1.0f, 2.0f}));
      EXPECT_EQ(title->offsetY, 4.0f);
    }
  }
  // Without this the test would pass with no check made if no wiggle had that delay.
  EXPECT_TRUE(found);
}

}  // namespace
