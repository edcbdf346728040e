// The sky of the game screen: clouds placed on the first frame, drifting at their speed,
// sent back in once they are past the edge in their direction of travel; sun rays swaying
// with the game time; parts that are switched off standing still.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "scenery/Sky.h"
#include "scenery/SunRay.h"
#include "tests/scenery/SceneryFixture.h"

namespace {

using Engine::SceneObject;
using SceneryTest::FRAME;

// Each test begins with a scene on seed 7. A test that needs another seed, view or screen calls
// Open again, which points sky, clouds and rays at the parts of the new scene, so a value read
// from the old scene says nothing about the new one.
class SkyTest : public SceneryTest::SceneryFixture {
 protected:
  void SetUp() override {
    SceneryFixture::SetUp();
    Open(7);
  }

  // A new scene with the sky, on the random stream of seed, seen by a camera of the given
  // half-height.
  void Open(std::uint32_t seed, float halfHeight = 4.0f) {
    // Seeding comes before building, so that everything the sky draws at random comes from the
    // known stream.
    Engine::Random::Seed(seed);
    SceneObject& root = Build("Sky", halfHeight);
    sky = root.GetComponent<Sky>();
    // The ASSERT macros leave with a plain return, so this helper has to stay void.
    ASSERT_NE(sky, nullptr);
    clouds = {root.FindChild("Cloud0"), root.FindChild("Cloud1")};
    rays = root.FindChild("Sun Rays");
    ASSERT_NE(clouds[0], nullptr);
    ASSERT_NE(clouds[1], nullptr);
    ASSERT_NE(rays, nullptr);
  }

  float CloudX(std::size_t i) const { return clouds[i]->LocalPosition().x; }
  float RayX(std::size_t i) const { return rays->Child(i).LocalPosition().x; }

  Sky* sky = nullptr;
  std::array<SceneObject*, 2> clouds{};
  SceneObject* rays = nullptr;
};

// At the reference screen the view is 12.8 units wide: clouds come in at 6.4 + 1.45.
constexpr float SPAWN_X = 7.85f;
// A cloud is sent back 1.5 units past the edge at 6.4, which is 0.05 further out than where clouds
// come in.
constexpr float RESPAWN_X = 7.9f;

TEST_F(SkyTest, BuildsFromItsTemplateWithoutErrors) {
  host.Step(FRAME);
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(host.LogTexts(Engine::LogLevel::Error).empty()) << host.LogTexts(Engine::LogLevel::Error).front();
}

TEST_F(SkyTest, OnTheFirstFrameBothCloudsJumpJustOutsideTheViewAndHeadInwards) {
  // Twenty seeds, so that the ranges are not judged by a single draw.
  for (int seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Open(static_cast<std::uint32_t>(seed));
    host.Step(FRAME);
    for (std::size_t i = 0; i < 2; ++i) {
      const float x = CloudX(i);
      EXPECT_NEAR(std::abs(x), SPAWN_X, 1e-5f);
      const float speed = sky->CloudSpeed(i);
      // Position and speed must have opposite signs: a cloud at -7.85 needs a positive speed, one
      // at 7.85 a negative one.
      EXPECT_LT(speed * x, 0.0f) << "a new cloud drifts towards the other side";
      EXPECT_GE(std::abs(speed), Sky::MIN_CLOUD_SPEED);
      EXPECT_LE(std::abs(speed), Sky::MAX_CLOUD_SPEED);
      // Heights are steps of 0.05 of the half-height, from -0.6 to +0.55 of it.
      const float steps = clouds[i]->LocalPosition().y / 4.0f * 20.0f;
      // With a half-height of 4 a step is 0.2 units, so a cloud at y = 1.0 is at step 5, and the
      // limits of -12 and 11 steps are -2.4 and 2.2 units.
      EXPECT_NEAR(steps, std::round(steps), 1e-4f);
      EXPECT_GE(std::round(steps), -12.0f);
      EXPECT_LE(std::round(steps), 11.0f);
    }
  }
}

TEST_F(SkyTest, ACloudDriftsAtItsSpeedInGameTime) {
  host.Step(FRAME);
  // Read after the first frame, because that frame moves the clouds to where they come in.
  const std::array<float, 2> start = {CloudX(0), CloudX(1)};
  const std::array<float, 2> speed = {sky->CloudSpeed(0), sky->CloudSpeed(1)};
  host.StepFrames(120, FRAME);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(CloudX(i) - start[i], speed[i] * 120.0f * FRAME, 1e-4f);
  }
  Engine::Time::SetTimeScale(0.5f);
  host.StepFrames(120, FRAME);
  // The 120 frames at half speed add the drift of 60, which with the first 120 makes 180 frames
  // from the start.
  EXPECT_NEAR(CloudX(0) - start[0], speed[0] * 180.0f * FRAME, 1e-4f) << "a slowed game slows the clouds";
}

TEST_F(SkyTest, ACloudIsSentBackOnlyOncePastTheEdgeItIsHeadingFor) {
  struct Case {
    const char* name;
    float xAhead;  // the cloud's x, positive in its direction of travel
    bool sentBack;
  };
  const Case cases[] = {
      {"just inside the bound ahead", RESPAWN_X - 0.01f, false},
      {"past the bound ahead", RESPAWN_X + 0.01f, true},
      {"past the bound behind it", -(RESPAWN_X + 0.5f), false},
  };
  // The first frame gives the cloud its speed, whose sign decides the direction used below.
  host.Step(FRAME);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float speed = sky->CloudSpeed(0);
    const float direction = speed > 0.0f ? 1.0f : -1.0f;
    // Multiplying by the direction makes a case hold for either way of travel: for a cloud heading
    // left, "past the bound ahead" is x = -7.91 and "past the bound behind it" is x = 8.4.
    clouds[0]->SetLocalPosition({direction * c.xAhead, 1.0f, 0.0f});
    host.Step(FRAME);
    if (c.sentBack) {
      EXPECT_NEAR(std::abs(CloudX(0)), SPAWN_X, 1e-5f);
      EXPECT_LT(sky->CloudSpeed(0) * CloudX(0), 0.0f);
    } else {
      // A cloud that is not sent back keeps its speed and still drifts for the frame just stepped.
      EXPECT_NEAR(CloudX(0), direction * c.xAhead + speed * FRAME, 1e-5f);
      EXPECT_EQ(sky->CloudSpeed(0), speed);
    }
    // Back at a fresh start for the next case.
    clouds[0]->SetLocalPosition({-direction * SPAWN_X, 0.0f, 0.0f});
  }
}

TEST_F(SkyTest, ASentBackCloudTakesOneOfTheSkysPictures) {
  host.Step(FRAME);
  const auto* renderer = clouds[0]->GetComponent<Engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  for (int i = 0; i < 20; ++i) {
    // At 9.0 in its direction of travel the cloud is beyond 7.9, so each pass sends it back and
    // has it take a picture again.
    clouds[0]->SetLocalPosition({sky->CloudSpeed(0) > 0.0f ? 9.0f : -9.0f, 0.0f, 0.0f});
    host.Step(FRAME);
    const std::string& name = renderer->GetSprite()->Name();
    EXPECT_TRUE(name == "sky/cloud0" || name == "sky/cloud1" || name == "sky/cloud2" || name == "sky/cloud3") << name;
  }
}

TEST_F(SkyTest, OnAWiderScreenCloudsComeInBeyondItsEdge) {
  host.GetRuntime().SetScreenSize({2560, 800});
  // The scene is opened again after the resize, so that its first frame places the clouds by the
  // new width. 2560 x 800 is 3.2 times as wide as high, which makes half the view 4 * 3.2 = 12.8
  // units.
  Open(7);
  host.Step(FRAME);
  EXPECT_NEAR(std::abs(CloudX(0)), 12.8f + 1.45f, 1e-4f);
}

TEST_F(SkyTest, SunRaysSwayAroundTheirPlacesWithTheirPeriods) {
  host.Step(FRAME);
  EXPECT_NEAR(rays->WorldPosition().y, 4.1f, 1e-5f) << "the rays hang from just above the top edge";
  for (int second = 0; second < 50; second += 7) {
    // Steps only the time still missing to the wanted second. Since frames rarely land on it
    // exactly, the expected places are worked out from the game time read afterwards.
    host.StepSeconds(static_cast<float>(second) - static_cast<float>(Engine::Time::GameTime()), FRAME);
    const double t = Engine::Time::GameTime();
    for (std::size_t ray = 0; ray < SunRay::RAY_COUNT; ++ray) {
      SCOPED_TRACE("ray " + std::to_string(ray) + " at " + std::to_string(t) + " s");
      // SUNLIGHT_SPEED serves as a period in seconds, not as a rate: with a period of 8, a time of
      // 18 s leaves 2 s, which is a quarter turn.
      const double phase = std::fmod(t, SunRay::SUNLIGHT_SPEED[ray]) / SunRay::SUNLIGHT_SPEED[ray] * 2.0 * M_PI;
      const double sway = ray % 2 == 0 ? std::cos(phase) : std::sin(phase);
      // Even rays follow a cosine and odd ones a sine. The offsets count from the left edge of the
      // frame, hence the 6.4 taken off.
      EXPECT_NEAR(RayX(ray), SunRay::SUNLIGHT_OFFSET[ray] - 6.4 + SunRay::SUNLIGHT_SCALE[ray] * sway, 1e-5);
    }
  }
}

TEST_F(SkyTest, RaysHangFromTheTopOfTheViewButNeverAboveThePictures) {
  struct Case {
    const char* name;
    float halfHeight;
    float raysY;
  };
  // The rays hang 0.1 above the half-height, which counts for at most 4.0: 3.6 gives 3.7, while
  // 4.0 and 13.87 both give 4.1.
  const Case cases[] = {
      {"a view lower than the frame", 3.6f, 3.7f},
      {"the reference view", 4.0f, 4.1f},
      {"an upright phone's tall view", 13.87f, 4.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(7, c.halfHeight);
    host.Step(FRAME);
    EXPECT_NEAR(rays->WorldPosition().y, c.raysY, 1e-5f);
    EXPECT_NEAR(rays->WorldPosition().x, 0.0f, 1e-6f);
  }
}

TEST_F(SkyTest, RaysFollowTheTopEdgeWhenTheViewChanges) {
  Open(7, 3.6f);
  host.Step(FRAME);
  // The view changes without a new scene, so the rays must follow it while running. 3.9 is still
  // below the limit of 4.0, so the result differs from both 3.7 and 4.1.
  Engine::Camera::Main()->SetOrthographicSize(3.9f);
  host.Step(FRAME);
  EXPECT_NEAR(rays->WorldPosition().y, 4.0f, 1e-5f);
}

TEST_F(SkyTest, OnATallViewCloudsKeepToTheSkyOfThePictures) {
  for (int seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Open(static_cast<std::uint32_t>(seed), 13.87f);
    host.Step(FRAME);
    for (std::size_t i = 0; i < 2; ++i) {
      // The limits use 4.0 although the view's half-height is 13.87; heights taken from the view
      // itself would reach from about -8.3 to 7.6.
      EXPECT_GE(clouds[i]->LocalPosition().y, -0.6f * 4.0f - 1e-5f);
      EXPECT_LE(clouds[i]->LocalPosition().y, 0.55f * 4.0f + 1e-5f);
    }
  }
}

TEST_F(SkyTest, AtTheStartOfTheGameTheFirstRaysStandAtTheirCosineAndSinePeaks) {
  // A tiny step keeps the game time close to zero, where the cosine of ray 0 is 1 and the sine of
  // ray 1 is 0: ray 0 stands at its full sway and ray 1 at its middle.
  host.Step(1e-6f);
  EXPECT_NEAR(RayX(0), -4.92f, 1e-4f);
  EXPECT_NEAR(RayX(1), -3.59f, 1e-4f);
}

TEST_F(SkyTest, SwitchedOffPartsStandStillAndKeepTheirPlaces) {
  struct Case {
    const char* world;
    bool clouds;
    bool rays;
  };
  const Case cases[] = {{"world 0", true, true}, {"world 1", true, false}, {"world 2", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    Open(7);
    host.Step(FRAME);
    sky->EnableClouds(c.clouds);
    sky->EnableSunRay(c.rays);
    const float cloudX = CloudX(1);
    const float rayX = RayX(1);
    host.StepFrames(90, FRAME);
    // Compares two truths: the cloud has moved exactly when clouds are switched on. The rays are
    // held to the same rule.
    EXPECT_EQ(CloudX(1) != cloudX, c.clouds);
    EXPECT_EQ(RayX(1) != rayX, c.rays);
    EXPECT_EQ(clouds[0]->ActiveSelf(), c.clouds);
    EXPECT_EQ(clouds[1]->ActiveSelf(), c.clouds);
    EXPECT_EQ(rays->ActiveSelf(), c.rays);
  }
}

TEST_F(SkyTest, OnAScreenWithoutAreaTheSkyWaitsInsteadOfDividingByZero) {
  host.GetRuntime().SetScreenSize({1280, 0});
  Open(7);
  host.StepFrames(10, FRAME);
  // A speed of exactly zero shows that the clouds have not been placed yet.
  EXPECT_EQ(sky->CloudSpeed(0), 0.0f);
  EXPECT_TRUE(std::isfinite(CloudX(0)));
  host.GetRuntime().SetScreenSize({1280, 800});
  // The placing put off so far happens on the first frame that has an area, not only on the first
  // frame of the scene.
  host.Step(FRAME);
  EXPECT_NEAR(std::abs(CloudX(0)), SPAWN_X, 1e-5f);
}

}  // namespace
