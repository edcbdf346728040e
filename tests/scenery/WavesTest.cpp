// Waves of the shore: each swells and fades with a common phase of 10 degrees a second,
// the four 45 degrees apart, seen only near full size.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "scenery/Wave.h"
#include "scenery/Waves.h"
#include "tests/scenery/SceneryFixture.h"

namespace {

using Engine::SceneObject;
using SceneryTest::FRAME;

// The look depends only on a wave's size and the size before it, so it is checked without a scene.
TEST(WaveLookTest, AWaveIsSeenOnlyNearItsFullSize) {
  struct Case {
    const char* name;
    float size;
    float previous;
    float alpha;
  };
  // A growing wave fades in over sizes 0.5 to 1, so 0.6 is 0.2 of the way and gives sin(18
  // degrees), about 0.31. A shrinking one fades out from 1 to 0.8, so 0.9 is halfway and gives
  // sin(45 degrees), about 0.71.
  const Case cases[] = {
      {"growing, not yet past half", 0.45f, 0.4f, 0.0f},
      {"growing past half", 0.6f, 0.4f, static_cast<float>(std::sin(0.2 * M_PI / 2.0))},
      {"growing to full size", 1.0f, 0.9f, 1.0f},
      {"shrinking from full size", 0.9f, 1.0f, static_cast<float>(std::sin(0.5 * M_PI / 2.0))},
      {"shrinking to 0.8", 0.8f, 0.9f, 0.0f},
      {"shrinking below 0.8", 0.6f, 0.7f, 0.0f},
      {"unchanged counts as shrinking", 0.9f, 0.9f, static_cast<float>(std::sin(0.5 * M_PI / 2.0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WaveLook look = LookOfWave(c.size, c.previous);
    EXPECT_NEAR(look.alpha, c.alpha, 1e-5f);
    EXPECT_NEAR(look.scale, 0.5f + 0.5f * c.size, 1e-6f);
  }
}

class WavesTest : public SceneryTest::SceneryFixture {
 protected:
  void SetUp() override {
    SceneryFixture::SetUp();
    SceneObject& root = Build("World2 Waves");
    waves = root.GetComponent<Waves>();
    ASSERT_NE(waves, nullptr);
    for (int i = 0; i < 4; ++i) {
      wave[i] = root.FindChild("Wave" + std::to_string(i));
      ASSERT_NE(wave[i], nullptr);
    }
  }

  float Scale(int i) const { return wave[i]->LocalScale().x; }
  // The opacity of the wave's first foam sprite, and every foam sprite of it agrees.
  float Alpha(int i) const {
    // Stands for "no foam seen yet", so the first sprite has nothing to agree with. A wave without
    // children returns -1, which no check here accepts as an opacity.
    float alpha = -1.0f;
    for (std::size_t child = 0; child < wave[i]->ChildCount(); ++child) {
      const auto color = wave[i]->Child(child).GetComponent<Engine::SpriteRenderer>()->GetColor();
      EXPECT_EQ(color.r, 1.0f) << "a fade keeps the colour";
      if (alpha >= 0.0f) {
        EXPECT_EQ(color.a, alpha) << "the foam of one wave fades together";
      }
      alpha = color.a;
    }
    return alpha;
  }

  Waves* waves = nullptr;
  SceneObject* wave[4] = {};
};

TEST_F(WavesTest, BuildsFromItsTemplateWithoutErrors) {
  host.Step(FRAME);
  EXPECT_TRUE(host.LogTexts(Engine::LogLevel::Error).empty()) << host.LogTexts(Engine::LogLevel::Error).front();
}

TEST_F(WavesTest, AtTheStartTheFirstWaveIsSmallAndHiddenAndTheThirdAtFullSize) {
  host.Step(FRAME);
  // One frame turns the phase by about 0.17 degrees. Wave 0 then has a size of about 0.003, too
  // small to be seen, and wave 2, which is 90 degrees ahead, is practically at its full size.
  EXPECT_NEAR(waves->Phase(), 10.0f * FRAME, 1e-5f);
  EXPECT_NEAR(Scale(0), 0.5f, 0.01f);
  EXPECT_EQ(Alpha(0), 0.0f);
  EXPECT_NEAR(Scale(2), 1.0f, 1e-4f);
  EXPECT_NEAR(Alpha(2), 1.0f, 1e-4f) << "on the first frame every wave counts as growing";
}

TEST_F(WavesTest, EachWaveSwellsAndSubsidesIn18Seconds) {
  host.Step(FRAME);
  // Wave 1 is now at about 40 + 45 = 85 degrees, large and still growing.
  host.StepSeconds(4.0f, FRAME);
  const float scale = Scale(1);
  const float alpha = Alpha(1);
  // The size follows the absolute value of a sine, which repeats every 180 degrees, and at 10
  // degrees a second that takes 18 seconds.
  host.StepFrames(18 * 60, FRAME);
  EXPECT_NEAR(Scale(1), scale, 1e-3f);
  EXPECT_NEAR(Alpha(1), alpha, 1e-2f);
}

TEST_F(WavesTest, AWaveFadesOutSoonAfterItStartsToShrink) {
  // Wave 0 reaches full size at phase 90 (9 s), and its size factor is 0.8 again at about
  // 90 + 36.9 degrees.
  host.StepSeconds(9.5f, FRAME);
  // At 95 degrees the size is about 0.996, so the fade has hardly begun.
  EXPECT_GT(Alpha(0), 0.9f);
  host.StepSeconds(3.3f, FRAME);
  // At 12.8 s the phase is 128 degrees and the size about 0.79, just under 0.8, while the scale is
  // still about 0.89.
  EXPECT_EQ(Alpha(0), 0.0f);
  EXPECT_GT(Scale(0), 0.85f) << "it is gone while it is still large";
}

TEST_F(WavesTest, ThePhaseWrapsAfter36SecondsAndGoesOnSmoothly) {
  host.StepSeconds(36.5f, FRAME);
  const double seconds = Engine::Time::GameTime();
  const double phase = std::fmod(seconds * 10.0, 360.0);
  // 36.5 s is 365 degrees, so the wrapped phase is about 5.
  EXPECT_LT(waves->Phase(), 10.0f);
  EXPECT_NEAR(waves->Phase(), phase, 1e-2);
  // Wave 3 runs 135 degrees ahead, so it is at about 140 degrees, with a scale near 0.82.
  EXPECT_NEAR(Scale(3), 0.5 + 0.5 * std::abs(std::sin((phase + 135.0) * M_PI / 180.0)), 1e-3);
}

}  // namespace
