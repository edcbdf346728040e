/*
 * Checks the record that describes how particles start, and the area they start from. Random draws
 * are tested by seeding the generator and holding many points or values against their bounds.
 * Setters, the partial reset and the reading from JSON are tested for the exact values they leave
 * in the record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/host/HeadlessHost.h"
#include "lib/particles/SpriteParticleEmitterArea.h"
#include "lib/particles/SpriteParticleParams.h"

namespace {

using Engine::Vec2;
using Lib::SpriteParticles::eParameterChangeType;
using Lib::SpriteParticles::eSpriteParticleEmitterShape;
using Lib::SpriteParticles::ParticleRange;
using Lib::SpriteParticles::SpriteParticleEmitterArea;
using Lib::SpriteParticles::SpriteParticleParams;

constexpr int DRAWS = 2000;

struct AreaCase {
  const char* name;
  SpriteParticleEmitterArea area;
  // A plain function pointer, so the checks in the table must be lambdas without captures.
  bool (*inside)(Vec2);
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class EmitterAreaTest : public testing::TestWithParam<AreaCase> {};

TEST_P(EmitterAreaTest, EveryPointFallsInsideTheArea) {
  Engine::Random::Seed(7);
  for (int i = 0; i < DRAWS; ++i) {
    const Vec2 point = GetParam().area.RandomPoint();
    ASSERT_TRUE(GetParam().inside(point)) << point.x << ", " << point.y;
  }
}

// Slack for edges that come out of rounded arithmetic; shapes that must return the position itself
// are compared exactly.
constexpr float EPS = 1e-4f;

INSTANTIATE_TEST_SUITE_P(
    Shapes, EmitterAreaTest,
    testing::Values(
        AreaCase{"Point", {eSpriteParticleEmitterShape::Point, {1, 2}, {5, 5}},
                 [](Vec2 p) { return p == Vec2{1, 2}; }},
        AreaCase{"Line", {eSpriteParticleEmitterShape::Line, {1, 1}, {2, 1}},
                 [](Vec2 p) { return std::abs((p.y - 1) * 2 - (p.x - 1)) < EPS && p.x >= 1 && p.x <= 3 + EPS; }},
        AreaCase{"NegativeRectangle", {eSpriteParticleEmitterShape::Rectangle, {0, 0}, {-1, 2}},
                 [](Vec2 p) { return p.x >= -1 && p.x <= 0 && p.y >= 0 && p.y <= 2; }},
        AreaCase{"CircleIgnoresSizeY", {eSpriteParticleEmitterShape::Circle, {1, -1}, {2, 5}},
                 [](Vec2 p) { return std::hypot(p.x - 1, p.y + 1) <= 2 + EPS; }},
        AreaCase{"Ellipse", {eSpriteParticleEmitterShape::Ellipse, {0, 0}, {2, 1}},
                 [](Vec2 p) { return (p.x * p.x) / 4 + p.y * p.y <= 1 + EPS; }},
        AreaCase{"UnknownShapeIsThePosition", {static_cast<eSpriteParticleEmitterShape>(7), {3, 4}, {1, 1}},
                 [](Vec2 p) { return p == Vec2{3, 4}; }}),
    [](const testing::TestParamInfo<AreaCase>& shape) { return std::string(shape.param.name); });

TEST(EmitterAreaSpreadTest, ACircleFillsItsDiscEvenly) {
  // Evenly spread points put a quarter of themselves inside half the radius.
  Engine::Random::Seed(11);
  const SpriteParticleEmitterArea circle{eSpriteParticleEmitterShape::Circle, {0, 0}, {1, 0}};
  int inner = 0;
  constexpr int COUNT = 20000;
  for (int i = 0; i < COUNT; ++i) {
    const Vec2 p = circle.RandomPoint();
    inner += std::hypot(p.x, p.y) < 0.5f ? 1 : 0;
  }
  // A radius drawn evenly, without correction for area, would put half the points there. With
  // 20000 points chance moves the share by only about 0.003, well within the margin of 0.02.
  EXPECT_NEAR(static_cast<double>(inner) / COUNT, 0.25, 0.02);
}

// Factors rest at 1 and motion at 0. These defaults also stand in for JSON members that cannot be
// read.
TEST(SpriteParticleParamsTest, AFreshRecordIsNeutral) {
  const SpriteParticleParams params;
  EXPECT_EQ(params.lifetime, (ParticleRange{1, 1}));
  EXPECT_EQ(params.scale, (ParticleRange{1, 1}));
  EXPECT_EQ(params.alpha, (ParticleRange{1, 1}));
  EXPECT_EQ(params.AdvScaleMin(), (Vec2{1, 1}));
  EXPECT_EQ(params.AdvScaleMax(), (Vec2{1, 1}));
  EXPECT_EQ(params.gravity, 0.0f);
  EXPECT_EQ(params.delay, 0.0f);
  EXPECT_EQ(params.speedX, ParticleRange{});
  EXPECT_EQ(params.angle, ParticleRange{});
  EXPECT_EQ(params.area.shape, eSpriteParticleEmitterShape::Point);
  EXPECT_EQ(params.scaleChangeType, eParameterChangeType::NO_CHANGE);
  EXPECT_EQ(params.alphaChangeType, eParameterChangeType::NO_CHANGE);
  EXPECT_FALSE(params.animated);
  EXPECT_TRUE(params.sprites.empty());
  EXPECT_TRUE(params.animationNames.empty());
}

struct ChangeCase {
  eParameterChangeType type;
  // The whole change to be spread over the time in param2.
  float param1;
  // Seconds the change takes; 0 is allowed.
  float param2;
  float rate;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << "change type " << static_cast<int>(c.type) << " from " << c.param1 << " to " << c.param2;
}

class ParameterChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ParameterChangeTest, TheRateIsTheWholeChangeOverItsSeconds) {
  SpriteParticleParams params;
  // No case with a handled type expects 9, so a rate that the setter leaves alone can be told from
  // one it writes.
  params.alphaChange = 9.0f;
  params.scaleChange = 9.0f;
  params.SetAlphaChange(GetParam().type, GetParam().param1, GetParam().param2);
  params.SetScaleChange(GetParam().type, GetParam().param1, GetParam().param2);
  EXPECT_EQ(params.alphaChangeType, GetParam().type);
  EXPECT_FLOAT_EQ(params.alphaChange, GetParam().rate);
  EXPECT_FLOAT_EQ(params.scaleChange, GetParam().rate);
}

// A change of -1 in 0.5 s is a rate of -2. With 0 seconds nothing is divided and the change
// itself, -1, becomes the rate. NO_CHANGE writes 0 whatever the arguments, while an unknown type
// is stored but leaves the rate at 9.
INSTANTIATE_TEST_SUITE_P(Rates, ParameterChangeTest,
                         testing::Values(ChangeCase{eParameterChangeType::IN_TIME, -1, 0.5f, -2},
                                         ChangeCase{eParameterChangeType::IN_TIME, -1, 0, -1},
                                         ChangeCase{eParameterChangeType::NO_CHANGE, 5, 5, 0},
                                         ChangeCase{static_cast<eParameterChangeType>(3), 5, 5, 9}));

TEST(SpriteParticleParamsTest, AdvancedScaleArgumentsComePerAxisAndAreStoredPerBound) {
  SpriteParticleParams params;
  // The arguments run min x, max x, min y, max y, while the getters return one vector per bound.
  params.SetAdvScale(1, 2, 3, 4);
  EXPECT_EQ(params.AdvScaleMin(), (Vec2{1, 3}));
  EXPECT_EQ(params.AdvScaleMax(), (Vec2{2, 4}));
}

TEST(SpriteParticleParamsTest, CleanStopsTheDrawnMotionOnly) {
  SpriteParticleParams params;
  params.gravity = -8;
  params.SetXSpeed(1, 2);
  params.SetYSpeed(3, 4);
  params.SetAngularSpeed(5, 6);
  params.SetAlpha(0.5f, 0.5f);
  params.friction = 2;
  // Not a return to the defaults: alpha and friction keep what was set, and only gravity and the
  // speed ranges are zeroed.
  params.Clean();
  EXPECT_EQ(params.gravity, 0.0f);
  EXPECT_EQ(params.speedX, ParticleRange{});
  EXPECT_EQ(params.speedY, ParticleRange{});
  EXPECT_EQ(params.angularSpeed, ParticleRange{});
  EXPECT_EQ(params.alpha, (ParticleRange{0.5f, 0.5f}));
  EXPECT_EQ(params.friction, 2.0f);
}

TEST(ParticleRangeTest, DrawsBetweenItsEndsInEitherOrder) {
  Engine::Random::Seed(3);
  // A reversed range is accepted as it stands, and one with equal ends must give exactly that
  // value.
  for (const ParticleRange range : {ParticleRange{1, 2}, ParticleRange{2, 1}, ParticleRange{-3, -3}}) {
    for (int i = 0; i < 200; ++i) {
      const float value = range.Draw();
      EXPECT_GE(value, std::min(range.min, range.max));
      EXPECT_LE(value, std::max(range.min, range.max));
    }
  }
}

TEST(SpriteParticleParamsTest, ReadsItsMembersFromJsonAndKeepsDefaultsForBadOnes) {
  // Made before the parsing, so that the warnings are captured.
  Engine::HeadlessHost host;
  const SpriteParticleParams params = SpriteParticleParams::FromJson(nlohmann::json::parse(R"({
    "area": {"shape": "Circle", "position": [1, 2], "size": [0.5, 0]},
    "lifetime": [0.5, 1.5], "delay": 0.25, "gravity": -8, "scale": 2,
    "alphaChangeType": "IN_TIME", "alphaChange": -1, "animated": true,
    "animationNames": ["Heart", "Fight"], "advScaleMin": [1, 2], "advScaleMax": [3, 4],
    "speedX": "fast", "friction": [1]
  })"));
  EXPECT_EQ(params.area.shape, eSpriteParticleEmitterShape::Circle);
  EXPECT_EQ(params.area.position, (Vec2{1, 2}));
  EXPECT_EQ(params.lifetime, (ParticleRange{0.5f, 1.5f}));
  EXPECT_EQ(params.delay, 0.25f);
  EXPECT_EQ(params.gravity, -8.0f);
  // A single number in the JSON stands for both ends of a range.
  EXPECT_EQ(params.scale, (ParticleRange{2, 2}));
  EXPECT_EQ(params.alphaChangeType, eParameterChangeType::IN_TIME);
  EXPECT_EQ(params.alphaChange, -1.0f);
  EXPECT_TRUE(params.animated);
  EXPECT_EQ(params.animationNames.size(), 2u);
  EXPECT_EQ(params.AdvScaleMax(), (Vec2{3, 4}));
  EXPECT_EQ(params.speedX, ParticleRange{});
  EXPECT_EQ(params.friction, 0.0f);
  // One warning each for speedX, a text where a range is due, and friction, a list where one
  // number is due. The good members must log none.
  EXPECT_EQ(host.LogTexts(Engine::LogLevel::Warning).size(), 2u);
}

}  // namespace
