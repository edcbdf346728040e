/*
 * Drives a headless host frame by frame and checks what the engine's static time and input
 * functions report afterwards. Events and settings are given to the host or the engine between
 * steps, and the answers are read after the next step. The random generator needs no host and is
 * tested from a fixed seed.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"

namespace {

using Engine::HeadlessHost;
using Engine::Key;

TEST(Time, ScalesAndClampsFrameTime) {
  HeadlessHost host;
  host.Step(0.25f);
  EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.25f);
  Engine::Time::SetTimeScale(0.5f);
  host.Step(0.25f);
  EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.125f);
  EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), 0.25f);
  host.Step(5.0f);  // a stall
  EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), Engine::MAX_FRAME_TIME);
  // Game time adds up scaled frames: 0.25, then 0.25 x 0.5 = 0.125, then the stall cut to the
  // longest allowed frame and halved.
  EXPECT_NEAR(Engine::Time::GameTime(), 0.25 + 0.125 + Engine::MAX_FRAME_TIME / 2.0, 1e-6);
  EXPECT_EQ(Engine::Time::FrameCount(), 3u);
  Engine::Time::SetTimeScale(-1.0f);
  // A negative scale becomes zero, so time can stop but not run backwards.
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
}

TEST(Input, KeysAndPointerAreLatchedPerFrame) {
  HeadlessHost host;
  host.PressKey(Key::Space);
  host.PointerPress({10.0f, 20.0f});
  host.Step();
  EXPECT_TRUE(Engine::Input::KeyDown(Key::Space));
  EXPECT_TRUE(Engine::Input::KeyHeld(Key::Space));
  EXPECT_FALSE(Engine::Input::KeyDown(Key::Escape));
  EXPECT_TRUE(Engine::Input::PointerDown());
  EXPECT_EQ(Engine::Input::PointerPosition(), (Engine::Vec2{10.0f, 20.0f}));
  host.PointerMove({30.0f, 40.0f});
  // No new press came in, so the "down" answers last for one frame only, while "held" goes on
  // until the release.
  host.Step();
  EXPECT_FALSE(Engine::Input::KeyDown(Key::Space));
  EXPECT_TRUE(Engine::Input::KeyHeld(Key::Space));
  EXPECT_FALSE(Engine::Input::PointerDown());
  EXPECT_TRUE(Engine::Input::PointerHeld());
  host.PointerRelease({50.0f, 60.0f});
  host.ReleaseKey(Key::Space);
  host.Step();
  EXPECT_TRUE(Engine::Input::PointerUp());
  EXPECT_FALSE(Engine::Input::PointerHeld());
  EXPECT_FALSE(Engine::Input::KeyHeld(Key::Space));
  EXPECT_EQ(Engine::Input::PointerPosition(), (Engine::Vec2{50.0f, 60.0f}));
}

TEST(Input, PointerOverControlAsksTheInstalledHitTest) {
  HeadlessHost host;
  // With no hit test installed the answer is no.
  EXPECT_FALSE(Engine::Input::IsPointerOverControl());
  host.GetRuntime().GetInput().SetControlHitTest([](Engine::Vec2 p) { return p.x < 100.0f; });
  host.PointerMove({50.0f, 0.0f});
  host.Step();
  EXPECT_TRUE(Engine::Input::IsPointerOverControl());
  host.PointerMove({150.0f, 0.0f});
  host.Step();
  EXPECT_FALSE(Engine::Input::IsPointerOverControl());
}

TEST(Random, RangesStayInsideTheirBoundsAndRepeatWithASeed) {
  Engine::Random::Seed(42);
  const float first = Engine::Random::Value();
  for (int i = 0; i < 10000; ++i) {
    const float f = Engine::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    // The integer range leaves out its upper end, giving 3, 4 or 5, whereas the float range may
    // reach its own.
    const int n = Engine::Random::Range(3, 6);
    ASSERT_GE(n, 3);
    ASSERT_LT(n, 6);
  }
  // An empty range gives its lower bound.
  EXPECT_EQ(Engine::Random::Range(5, 5), 5);
  Engine::Random::Seed(42);
  // Exact equality is right here: the same seed must replay the same sequence from its first
  // value.
  EXPECT_EQ(Engine::Random::Value(), first);
}

}  // namespace
