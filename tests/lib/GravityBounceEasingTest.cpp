/*
 * Pins the curve of a bouncing drop to figures that follow from constant gravity. The easing is
 * built from a bounce count, an elasticity and a flag that makes it start at the top, and it
 * splits its time into shares that add up to 1. The tests cover given and derived counts, a
 * derived elasticity, and parameters that are refused with a warning and leave a flat curve.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/HeadlessHost.h"
#include "lib/easing/GravityBounceEasing.h"

namespace {

using Engine::HeadlessHost;
using Engine::LogLevel;
using Lib::Easing::GravityBounceEasing;

TEST(GravityBounceEasing, TheAchievementPanelDropMatchesItsFigures) {
  const GravityBounceEasing bounce(2, 0.15f, true);
  ASSERT_EQ(bounce.Bounces(), 2);
  // The first arc is only a fall from height 1, the second a full bounce to 0.15. Under
  // acceleration a they take sqrt(2/a) and 2*sqrt(0.3/a); for both to fill exactly 1, a is about
  // 6.2984, which gives 0.5635 and 0.4365.
  EXPECT_NEAR(bounce.BounceDurations()[0], 0.5635083f, 1e-6f);
  EXPECT_NEAR(bounce.BounceDurations()[1], 0.4364917f, 1e-6f);
  EXPECT_NEAR(bounce.Acceleration(), -6.298388f, 1e-4f);
  EXPECT_FLOAT_EQ(bounce.BounceVelocities()[0], 0.0f);
  EXPECT_NEAR(bounce.BounceVelocities()[1], 1.374597f, 1e-5f);

  struct Point {
    float u;
    float expected;
  };
  // At u = 0.5 the fall has covered 6.2984 / 2 * 0.25, about 0.7873, which leaves 0.2127. The
  // point 0.7817541 is 0.5635083 plus half of 0.4364917, the top of the bounce.
  for (const Point p : {Point{0.0f, 1.0f}, Point{0.5f, 0.2127f}, Point{0.5635083f, 0.0f}, Point{0.7817541f, 0.15f},
                        Point{1.0f, 0.0f}}) {
    EXPECT_NEAR(bounce.Easing(p.u * 3.0f, 3.0f, 1.70158f, 0.0f), p.expected, 1e-4f) << "u=" << p.u;
  }
}

TEST(GravityBounceEasing, ADerivedElasticityBouncesToATenthAndAHundredth) {
  const GravityBounceEasing bounce(3, -1.0f, false);
  ASSERT_EQ(bounce.Bounces(), 3);
  // The negative elasticity is replaced by one worked out from the count, here 0.1. Heights run 1,
  // 0.1, 0.01, and each duration is sqrt(0.1), about 0.316, times the one before.
  EXPECT_NEAR(bounce.BounceHeights()[1], 0.1f, 1e-6f);
  EXPECT_NEAR(bounce.BounceHeights()[2], 0.01f, 1e-6f);
  EXPECT_NEAR(bounce.BounceDurations()[0], 0.7061011f, 1e-6f);
  EXPECT_NEAR(bounce.BounceDurations()[1], 0.2232888f, 1e-6f);
  EXPECT_NEAR(bounce.BounceDurations()[2], 0.0706101f, 1e-6f);

  const std::vector<float>& d = bounce.BounceDurations();
  // Without halving the first arc is whole: it starts at 0 and reaches 1 in its middle.
  EXPECT_NEAR(bounce.Easing(0.0f, 1.0f, 0, 0), 0.0f, 1e-6f);
  EXPECT_NEAR(bounce.Easing(d[0] / 2, 1.0f, 0, 0), 1.0f, 1e-4f);
  EXPECT_NEAR(bounce.Easing(d[0], 1.0f, 0, 0), 0.0f, 1e-4f);
  EXPECT_NEAR(bounce.Easing(d[0] + d[1] / 2, 1.0f, 0, 0), 0.1f, 1e-4f);
  EXPECT_NEAR(bounce.Easing(d[0] + d[1] + d[2] / 2, 1.0f, 0, 0), 0.01f, 1e-4f);
  EXPECT_NEAR(bounce.Easing(1.0f, 1.0f, 0, 0), 0.0f, 1e-4f);
}

struct DerivedCount {
  float elasticity;
  bool halve;
  int bounces;
};

void PrintTo(const DerivedCount& c, std::ostream* os) {
  *os << "elasticity " << c.elasticity << (c.halve ? ", halved" : "");
}

class GravityBounceDerivedCount : public testing::TestWithParam<DerivedCount> {};

TEST_P(GravityBounceDerivedCount, FollowsFromTheElasticity) {
  const DerivedCount c = GetParam();
  const GravityBounceEasing bounce(0, c.elasticity, c.halve);
  EXPECT_EQ(bounce.Bounces(), c.bounces);
  float sum = 0.0f;
  for (const float share : bounce.BounceDurations()) {
    sum += share;
  }
  EXPECT_NEAR(sum, 1.0f, 1e-5f);
}

// The counts fit the largest n for which elasticity to the power n is not below 0.001, held
// between 1 and 10. For 0.5 the 9th power is about 0.00195 and the 10th 0.00098, so 9; 0.9 would
// allow 65 and is cut to 10.
INSTANTIATE_TEST_SUITE_P(Table, GravityBounceDerivedCount,
                         testing::Values(DerivedCount{0.5f, true, 9}, DerivedCount{0.15f, true, 3},
                                         DerivedCount{0.001f, true, 1}, DerivedCount{0.001f, false, 1},
                                         DerivedCount{0.9f, true, 10}, DerivedCount{0.9f, false, 10},
                                         // Below EPSILON no bounce follows the fall, which stays.
                                         DerivedCount{0.0001f, true, 1}, DerivedCount{1e-6f, false, 1}));

struct Rejected {
  int bounces;
  float elasticity;
  std::string warning;
};

void PrintTo(const Rejected& c, std::ostream* os) { *os << c.bounces << " bounces, elasticity " << c.elasticity; }

class GravityBounceRejected : public testing::TestWithParam<Rejected> {};

TEST_P(GravityBounceRejected, WarnsAndIsFlat) {
  // The host must exist before the easing is built, because the constructor already logs the
  // warning.
  HeadlessHost host;
  const Rejected& c = GetParam();
  const GravityBounceEasing bounce(c.bounces, c.elasticity, true);
  EXPECT_EQ(host.LogTexts(LogLevel::Warning), std::vector<std::string>{c.warning});
  EXPECT_EQ(bounce.Bounces(), 0);
  for (const float u : {0.0f, 0.3f, 0.7f, 1.0f}) {
    EXPECT_EQ(bounce.Easing(u, 1.0f, 0, 0), 0.0f);
  }
}

// With a count of 0 the elasticity has to lie between 0 and 1, both excluded. The expected texts
// hold plain decimals, so -0.00001 must not be printed with an exponent.
INSTANTIATE_TEST_SUITE_P(
    Table, GravityBounceRejected,
    testing::Values(Rejected{0, -1.0f, "Invalid parameters (aBounces = 0, aElasticity = -1)"},
                    Rejected{-2, -0.25f, "Invalid parameters (aBounces = -2, aElasticity = -0.25)"},
                    Rejected{0, 0.0f, "Invalid parameters (aBounces = 0, aElasticity = 0)"},
                    Rejected{0, -0.00001f, "Invalid parameters (aBounces = 0, aElasticity = -0.00001)"},
                    Rejected{0, -2e7f, "Invalid parameters (aBounces = 0, aElasticity = -20000000)"},
                    Rejected{0, 1.0f, "Elasticity must be less than 1"},
                    Rejected{0, 1.5f, "Elasticity must be less than 1"}));

TEST(GravityBounceEasing, IsCallableAsACustomCurve) {
  const GravityBounceEasing bounce(2, 0.15f, true);
  EXPECT_EQ(bounce(1.5f, 3.0f, 0, 0), bounce.Easing(1.5f, 3.0f, 0, 0));
}

}  // namespace
