/*
 * Drives the on-screen notice frame by frame through a headless host and checks its text, opacity
 * and drop as time passes. Notice and Settings are single shared instances, so the tests reset the
 * settings around themselves to keep one test's choices out of the next. A message is first queued
 * with Show and comes up on the next stepped frame; times are measured from that frame. The later
 * tests cover queued messages, scene changes, draw order and pointer input passing through to a
 * button below.
 */
#include "progress/Notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progress/Settings.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// The whole life of one message: fade in, stay, fade out.
constexpr float TOTAL = 2.0f * Notice::FADE_SECONDS + Notice::SHOW_SECONDS;

class NoticeTest : public ::testing::Test {
 protected:
  NoticeTest() { Settings::Instance().Reset(); }
  ~NoticeTest() override { Settings::Instance().Reset(); }

  // Steps whole frames until seconds of the message have passed since its first frame.
  void StepTo(float seconds) {
    // The half frame absorbs float error in the summed frames: the loop ends at the frame nearest
    // to the target. A target of 0 takes no step and one of FRAME takes exactly one. elapsed_
    // carries over between calls, so targets within a test must rise.
    while (elapsed_ + FRAME / 2.0f < seconds) {
      host.Step(FRAME);
      elapsed_ += FRAME;
    }
  }
  // Shows a message and steps its first frame.
  void ShowNow(const std::string& text) {
    // The message's first frame counts as time 0, so elapsed_ is cleared after the step, not
    // before it.
    Notice::Instance().Show(text);
    host.Step(FRAME);
    elapsed_ = 0.0f;
  }

  Engine::HeadlessHost host{{1280, 800}};
  float elapsed_ = 0.0f;
};

TEST_F(NoticeTest, FadesInStaysAndFadesOutInGameTime) {
  struct Moment {
    float seconds;
    float opacity;
  };
  // In rising order, as StepTo cannot go back. The nearest frame can lie up to 1/120 s from the
  // moment asked for, hence the tolerance on the opacity below.
  const Moment moments[] = {
      {0.0f, 0.0f},
      {Notice::FADE_SECONDS / 2.0f, 0.5f},
      {Notice::FADE_SECONDS, 1.0f},
      {Notice::FADE_SECONDS + Notice::SHOW_SECONDS / 2.0f, 1.0f},
      {Notice::FADE_SECONDS + Notice::SHOW_SECONDS, 1.0f},
      {TOTAL - Notice::FADE_SECONDS / 2.0f, 0.5f},
  };
  ShowNow("Progress saved again");
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.seconds);
    StepTo(moment.seconds);
    EXPECT_EQ(Notice::Instance().Text(), "Progress saved again");
    EXPECT_NEAR(Notice::Instance().Opacity(), moment.opacity, 0.02f);
  }
  StepTo(TOTAL);
  EXPECT_EQ(Notice::Instance().Text(), "");
  EXPECT_EQ(Notice::Instance().Opacity(), 0.0f);
}

// A paused game (time scale 0) still shows the message and takes it away.
TEST_F(NoticeTest, RunsOnWhileGameTimeStandsStill) {
  // Only the game's scale is 0; the host still steps full frames, so elapsed_ goes on counting
  // real time.
  Engine::Time::SetTimeScale(0.0f);
  ShowNow("paused");
  StepTo(Notice::FADE_SECONDS);
  EXPECT_NEAR(Notice::Instance().Opacity(), 1.0f, 0.02f);
  StepTo(TOTAL);
  EXPECT_EQ(Notice::Instance().Text(), "");
}

// Uses no fixture, so that each case gets a new host. Without reduced motion the drop begins at
// DROP_PIXELS, is at most half of that midway through the fade and ends at 0; with it, the drop is
// 0 throughout.
TEST(NoticeMotion, DropsIntoPlaceUnlessMotionIsReduced) {
  struct Case {
    bool reduced;
    float dropAtStart;
  };
  for (const Case c : {Case{false, Notice::DROP_PIXELS}, Case{true, 0.0f}}) {
    SCOPED_TRACE(c.reduced);
    Engine::HeadlessHost host{{1280, 800}};
    Settings::Instance().Reset();
    Settings::Instance().SetReducedMotion(c.reduced);
    Notice::Instance().Show("moving?");
    host.Step(FRAME);
    EXPECT_NEAR(Notice::Instance().Drop(), c.dropAtStart, 0.01f);
    host.StepSeconds(Notice::FADE_SECONDS / 2.0f, FRAME);
    EXPECT_LE(Notice::Instance().Drop(), c.dropAtStart / 2.0f + 0.01f);
    host.StepSeconds(Notice::FADE_SECONDS / 2.0f, FRAME);
    EXPECT_NEAR(Notice::Instance().Drop(), 0.0f, 0.01f);
  }
  // Takes back the reduced motion set by the last case, which would otherwise stay in the shared
  // settings.
  Settings::Instance().Reset();
}

// Two failures in a row must not keep the player reading the same words.
TEST_F(NoticeTest, MessagesTakeTurnsAndARepeatIsShownOnce) {
  // All four calls come before the first frame, so the repeats arrive while the same texts are
  // still waiting, and they must be dropped.
  Notice& notice = Notice::Instance();
  notice.Show("first");
  notice.Show("second");
  notice.Show("first");
  notice.Show("second");
  std::vector<std::string> shown;
  // Four message lengths leave time for a repeat that was wrongly queued to appear. As the texts
  // alternate, it would add a third entry to the list.
  for (int frame = 0; frame < static_cast<int>(4.0f * TOTAL / FRAME); ++frame) {
    host.Step(FRAME);
    if (!notice.Text().empty() && (shown.empty() || shown.back() != notice.Text())) {
      shown.push_back(notice.Text());
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
}

TEST_F(NoticeTest, StaysOverEveryScreenAcrossSceneChanges) {
  const auto screen = [] {
    Engine::SceneObject::Create("Screen").AddComponent<Engine::Canvas>().SetSortingOrder(50);
  };
  host.BuildScene("One", screen);
  // Shown in the first scene and read again after the second is built, so the notice must outlive
  // the scene it appeared in.
  ShowNow("across");
  host.BuildScene("Two", screen);
  host.Step(FRAME);
  EXPECT_EQ(Notice::Instance().Text(), "across");
  const std::vector<Engine::Canvas*> canvases = Engine::Canvas::InDrawOrder();
  ASSERT_FALSE(canvases.empty());
  // The last canvas in draw order lies on top, and it must be the notice's own, above the screen's
  // sorting order of 50.
  EXPECT_EQ(&canvases.back()->Object(), &Notice::Instance().Object());
}

// Wholly shown, it lies over a control without taking its press or "pointer over" from it.
TEST_F(NoticeTest, PressesReachWhatLiesUnderIt) {
  Engine::SceneObject& canvas = Engine::SceneObject::Create("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  Engine::SceneObject& object = Engine::SceneObject::Create("Under", &canvas);
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect.SetSizeDelta({200, 60});
  // Centres the button where the notice panel's centre lies: down from the top edge by the margin
  // and half the panel's height.
  rect.SetAnchoredPosition({0, -Notice::TOP_MARGIN - Notice::PANEL_SIZE.y / 2.0f});
  object.AddComponent<Engine::Image>();
  auto& button = object.AddComponent<Engine::Button>();
  int clicks = 0;
  button.OnClick.Add(button, [&clicks] { ++clicks; });
  ShowNow("over the button");
  StepTo(Notice::FADE_SECONDS * 2.0f);
  // Twice the fade time falls in the fully shown stretch only while SHOW_SECONDS is no shorter
  // than FADE_SECONDS. If that changes, the test stops here instead of pressing through a
  // half-faded notice.
  ASSERT_EQ(Notice::Instance().Opacity(), 1.0f);

  // The same point in screen pixels, with y counted up from the bottom: half of 1280 across, and
  // 800 less the margin and half the panel.
  const Engine::Vec2 under{640, 800 - Notice::TOP_MARGIN - Notice::PANEL_SIZE.y / 2.0f};
  host.PointerPress(under);
  // Press and release each get a frame of their own, so that the button sees both.
  host.Step(FRAME);
  EXPECT_TRUE(Engine::Input::IsPointerOverControl());
  host.PointerRelease(under);
  host.Step(FRAME);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
