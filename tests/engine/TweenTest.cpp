/*
 * Checks single tweens from creation to their end: timing, delays, loops, curves, restarting,
 * rewinding and killing. The fixture owns a host with one object at the origin and scale 1, and
 * nothing moves until the host is stepped. Most expected values follow from the time stepped, less
 * the delay, divided by the duration. Handles are used after completion only where the tween was
 * marked as kept, or to show that a dead handle is harmless.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::SceneObject;
using Engine::TweenHandle;
using Engine::Vec3;
namespace Tweens = Engine::Tweens;

// This is not exact in binary, so values in mid-flight are compared with a tolerance, while end
// values must be reached exactly.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    host.BuildScene("Tweens", [this] { object = &SceneObject::Create("Target"); });
  }
  float X() const { return object->LocalPosition().x; }

  Engine::HeadlessHost host;
  SceneObject* object = nullptr;
};

TEST_F(TweenTest, ReachesItsTargetInTheFrameItsDurationRunsOut) {
  int completions = 0;
  TweenHandle tween = Tweens::Scale(*object, {2, 3, 1}, 0.3f).OnComplete([&] { ++completions; });

  // 9 of 18 frames are half the duration: x goes from 1 to 2 and stands at 1.5, y goes from 1 to 3
  // and stands at 2.
  host.StepFrames(9, kFrame);
  EXPECT_NEAR(object->LocalScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(object->LocalScale().y, 2.0f, 1e-4f);
  host.StepFrames(8, kFrame);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(object->LocalScale().x, 2.0f);
  host.Step(kFrame);  // the 18th frame
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(object->LocalScale(), (Vec3{2, 3, 1}));
  EXPECT_FALSE(tween.IsAlive()) << "a tween that is not kept is discarded when it completes";
  host.StepFrames(5, kFrame);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, TheDelayHoldsTheStartAndItsRemainderCounts) {
  object->SetLocalPosition({1, 0, 0});
  Tweens::LocalPositionX(*object, 2.0f, 1.0f).SetDelay(0.05f);

  host.Step(0.04f);
  EXPECT_EQ(X(), 1.0f);
  object->SetLocalPosition({0, 0, 0});  // the start value is read once the delay is over
  // 0.08 s have passed and the delay took 0.05, so 0.03 s of the move count: from 0 towards 2 that
  // is 0.06. With the position at creation as the start it would have been 1.03.
  host.Step(0.04f);
  EXPECT_NEAR(X(), 0.03f * 2.0f, 1e-5f);
}

TEST_F(TweenTest, EndlessLoopsRestartFromTheStartAndCarryTheRemainder) {
  bool completed = false;
  TweenHandle tween = Tweens::LocalPositionX(*object, 1.0f, 1.0f).SetLoops(-1).OnComplete([&] { completed = true; });

  host.StepFrames(4, 0.3f);  // 1.2 s: 0.2 s into the second loop
  // The 0.2 s beyond the first loop are carried into the second. Dropping them at the restart
  // would leave x at 0.
  EXPECT_NEAR(X(), 0.2f, 1e-5f);
  EXPECT_EQ(tween.CompletedLoops(), 1);
  host.StepFrames(100, 0.3f);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTest, CountedLoopsCompleteOnceAtTheEndOfTheLast) {
  int completions = 0;
  Tweens::LocalPositionX(*object, 1.0f, 0.5f).SetLoops(3).OnComplete([&] { ++completions; });

  // Two loops of 0.5 s leave 0.4 s in the third, which is 0.4 / 0.5 = 0.8 of the way.
  host.StepFrames(7, 0.2f);  // 1.4 s: 0.4 s into the third loop
  EXPECT_NEAR(X(), 0.8f, 1e-5f);
  EXPECT_EQ(completions, 0);
  // This frame ends at 1.6 s, past the 1.5 s of all three loops. The surplus is dropped and the
  // object stays on its target.
  host.Step(0.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(X(), 1.0f);
}

TEST_F(TweenTest, ACustomCurveGetsTimeDurationAndItsTwoSettings) {
  struct Call {
    float time, duration, amplitude, period;
  };
  std::vector<Call> calls;
  Tweens::Rotation(*object, 10.0f, 1.0f)
      .SetEase([&](float t, float d, float a, float p) {
        calls.push_back({t, d, a, p});
        // A curve returns the fraction of the way to apply. A constant half turns the object to 5
        // of its 10 degrees whatever the time.
        return 0.5f;
      })
      .SetEaseSettings(2.0f, 3.0f);

  host.Step(0.25f);
  ASSERT_EQ(calls.size(), 1u);
  // Time and duration are passed in seconds, not as a fraction, so a curve has to divide them
  // itself.
  EXPECT_FLOAT_EQ(calls[0].time, 0.25f);
  EXPECT_FLOAT_EQ(calls[0].duration, 1.0f);
  EXPECT_FLOAT_EQ(calls[0].amplitude, 2.0f);
  EXPECT_FLOAT_EQ(calls[0].period, 3.0f);
  EXPECT_FLOAT_EQ(object->LocalRotation(), 5.0f);
}

TEST_F(TweenTest, StockCurvesStartAtZeroAndEndAtOne) {
  // Walks the curves by number from 0 to OutBounce, so it relies on the values having no gaps, and
  // a curve placed after OutBounce would not be visited. The trace prints the number of the one
  // that fails.
  for (int e = 0; e <= static_cast<int>(Engine::Ease::OutBounce); ++e) {
    SCOPED_TRACE(e);
    const auto ease = static_cast<Engine::Ease>(e);
    EXPECT_NEAR(Engine::Evaluate(ease, 0.0f, 2.0f, Engine::DEFAULT_EASE_AMPLITUDE, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Engine::Evaluate(ease, 2.0f, 2.0f, Engine::DEFAULT_EASE_AMPLITUDE, 0.0f), 1.0f, 1e-5f);
  }
  // The duration is 2, so half a second is a quarter of the way.
  EXPECT_FLOAT_EQ(Engine::Evaluate(Engine::Ease::Linear, 0.5f, 2.0f, 0.0f, 0.0f), 0.25f);
}

TEST_F(TweenTest, FromModeJumpsToTheGivenValueAndReturnsToTheCurrentOne) {
  Tweens::Scale(*object, {0, 0, 0}, 0.35f).From().SetDelay(1.1f).SetKept();
  // The given scale shows at once, even though the delay of 1.1 s has not begun to run.
  EXPECT_EQ(object->LocalScale(), (Vec3{0, 0, 0}));
  // The additional 0.01 s makes sure that rounding in the many small frames does not leave the
  // tween just short of its end.
  host.StepSeconds(1.1f + 0.35f + 0.01f, kFrame);
  EXPECT_EQ(object->LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, AKeptTweenRestartsWithItsDelayOrANewOne) {
  int completions = 0;
  TweenHandle tween = Tweens::LocalPositionX(*object, 1.0f, 0.5f).SetDelay(0.5f).SetKept().OnComplete([&] {
    ++completions;
  });
  // The 1 s is used up by the delay and the move, 0.5 s each.
  host.StepSeconds(1.0f, 0.25f);
  EXPECT_EQ(completions, 1);
  ASSERT_TRUE(tween.IsAlive());
  EXPECT_TRUE(tween.IsComplete());

  tween.Restart();
  EXPECT_EQ(X(), 0.0f) << "restarting shows the start value";
  // Two steps are exactly the delay, so nothing has moved yet; the third covers half of the 0.5 s
  // move.
  host.StepFrames(2, 0.25f);
  EXPECT_EQ(X(), 0.0f) << "still waiting for its delay";
  host.Step(0.25f);
  EXPECT_NEAR(X(), 0.5f, 1e-5f);

  // A delay given here replaces the stored one for good, as the last check shows, so the first
  // step already moves the object.
  tween.Restart(0.0f);
  host.Step(0.25f);
  EXPECT_NEAR(X(), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(tween.Delay(), 0.0f);
}

TEST_F(TweenTest, ACompletionMayRestartItsOwnTweenWithANewDelay) {
  // The handle is declared before the tween is made because the completion captures it by
  // reference. By the time the callback runs it holds the real tween.
  TweenHandle tween;
  int completions = 0;
  tween = Tweens::Scale(*object, {2, 2, 1}, 0.5f).SetDelay(0.5f).SetKept().OnComplete([&] {
    ++completions;
    // Restarting from inside the callback needs a kept tween, and the engine must not discard or
    // finish it again after the callback returns.
    tween.Restart(1.0f);
  });
  host.StepSeconds(1.0f, 0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween.IsPlaying());
  // The new delay of 1 s and the move of 0.5 s end exactly here.
  host.StepSeconds(1.5f, 0.25f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RewindGoesBackToTheStartAndStaysThere) {
  TweenHandle tween = Tweens::LocalPositionX(*object, 1.0f, 1.0f).SetDelay(0.25f).SetKept();
  host.StepFrames(3, 0.25f);
  EXPECT_NEAR(X(), 0.5f, 1e-5f);

  tween.Rewind();
  EXPECT_EQ(X(), 0.0f);
  // 2.5 s would be enough for the delay and the whole move, so standing still shows that a rewound
  // tween waits for an explicit restart.
  host.StepFrames(10, 0.25f);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_FALSE(tween.IsPlaying());

  tween.Restart();
  host.StepFrames(2, 0.25f);  // its delay counts again
  EXPECT_NEAR(X(), 0.25f, 1e-5f);
}

TEST_F(TweenTest, KillAllDiscardsEveryTweenWithoutCompletingIt) {
  int completions = 0;
  TweenHandle kept = Tweens::Scale(*object, {2, 2, 1}, 1.0f).SetKept().OnComplete([&] { ++completions; });
  Tweens::Rotation(*object, 90.0f, 1.0f).OnComplete([&] { ++completions; });
  host.Step(0.25f);
  EXPECT_EQ(Tweens::Count(), 2u);

  Tweens::KillAll();
  // The scale is read after the kill and must not change from then on: killing leaves the object
  // where the tween had brought it.
  const Vec3 scale = object->LocalScale();
  host.StepFrames(10, 0.25f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::Count(), 0u);
  EXPECT_FALSE(kept.IsAlive());
  EXPECT_EQ(object->LocalScale(), scale);
  kept.Restart();  // a dead handle does nothing
  host.Step(0.25f);
  EXPECT_EQ(object->LocalScale(), scale);
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
  int completions = 0;
  TweenHandle tween = Tweens::Scale(*object, {2, 2, 1}, 1.0f).SetKept().OnComplete([&] { ++completions; });
  host.Step(0.25f);
  // Keeping a tween protects it from being discarded on completion, not from the loss of its
  // target.
  Engine::Destroy(*object);
  host.StepFrames(10, 0.25f);
  EXPECT_FALSE(tween.IsAlive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, InitialiseRecordsTheStartValueAtOnce) {
  // A panel that slides in from the screen's edge: its start is recorded, then it is put
  // off screen until the first frame moves it.
  Tweens::LocalPositionX(*object, 1280.0f, 1.0f)
      .SetEase([](float t, float d, float, float) { return 1.0f - t / d; })
      .Initialise();
  // The tween has already recorded 0 as its start and has 1280 as its target, so this move does
  // not affect it. The curve runs from 1 down to 0, giving 640 after half a second and 0 at the
  // end. Without the early recording both ends would be 1280 and nothing would move.
  object->SetLocalPosition({1280, 0, 0});
  host.StepFrames(2, 0.25f);
  EXPECT_NEAR(X(), 640.0f, 1e-3f);
  host.StepFrames(2, 0.25f);
  EXPECT_NEAR(X(), 0.0f, 1e-3f);
}

TEST_F(TweenTest, GameTimeStopsWithTheClockAndRealTimeGoesOn) {
  SceneObject& other = SceneObject::Create("Other");
  Tweens::LocalPositionX(*object, 1.0f, 1.0f);
  Tweens::LocalPositionX(other, 1.0f, 1.0f).SetUnscaledTime();
  // The scale is set after both tweens exist, so the clock choice is seen to apply while they run.
  // Only the one on unscaled time gets the 0.25 s.
  Engine::Time::SetTimeScale(0.0f);
  host.Step(0.25f);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_NEAR(other.LocalPosition().x, 0.25f, 1e-5f);
}

}  // namespace

namespace {

// Tweens of a single axis must leave the other one alone, so two can run side by side on one
// rectangle.
TEST_F(TweenTest, UiRectanglesTweenTheirAnchoredPositionAndPivotAxisByAxis) {
  auto& rect = object->AddComponent<Engine::RectTransform>();
  rect.SetAnchoredPosition({10, 20});
  rect.SetPivot({0, 0.5f});

  // A bob of the anchored y that loops forever on a sine, and a slide of the pivot's x.
  Tweens::AnchoredPositionY(rect, 25.0f, 4.0f)
      .SetEase([](float t, float d, float, float) { return std::sin(2.0f * 3.1415927f * t / d); })
      .SetLoops(-1);
  Tweens::PivotX(rect, 1.0f, 0.25f).SetDelay(1.5f);
  host.StepFrames(4, 0.25f);  // 1 s: a quarter of the bob
  // At a quarter of the period the sine is 1, so y is at 20 + (25 - 20) x 1 = 25. At 4 s the sine
  // is back at 0 and y at 20.
  EXPECT_NEAR(rect.AnchoredPosition().y, 25.0f, 1e-3f);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(rect.Pivot().x, 0.0f);
  host.StepFrames(3, 0.25f);  // 1.75 s: the pivot has slid in
  EXPECT_FLOAT_EQ(rect.Pivot().x, 1.0f);
  EXPECT_FLOAT_EQ(rect.Pivot().y, 0.5f);
  host.StepFrames(9, 0.25f);  // 4 s: the bob is back at its start
  EXPECT_NEAR(rect.AnchoredPosition().y, 20.0f, 1e-3f);

  // The bob never ends by itself and would go on writing y against the new tween of the whole
  // position.
  Tweens::KillAll();
  Tweens::AnchoredPosition(rect, {0, 0}, 0.5f);
  Tweens::Pivot(rect, {0.5f, 1.0f}, 0.5f);
  // Half the duration: x goes from 10 to 0 and stands at 5, the pivot's y goes from 0.5 to 1 and
  // stands at 0.75.
  host.Step(0.25f);
  EXPECT_NEAR(rect.AnchoredPosition().x, 5.0f, 1e-3f);
  EXPECT_NEAR(rect.Pivot().y, 0.75f, 1e-5f);
  host.Step(0.25f);
  EXPECT_EQ(rect.AnchoredPosition(), (Engine::Vec2{0, 0}));
  EXPECT_EQ(rect.Pivot(), (Engine::Vec2{0.5f, 1.0f}));
}

}  // namespace
