/*
 * Checks the easing curves against known values, their peaks and dips, and their fit in the tween
 * library's own curve type. Every curve is called with time, duration, amplitude and period. The
 * table test samples single points, Extreme scans a whole curve for its highest or lowest value,
 * and the last test calls curves through Engine::EaseFunction, as a caller holding only that type
 * would.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "lib/easing/EasingFunctions.h"
#include "lib/easing/GravityBounceEasing.h"

namespace {

using Lib::Easing::EasingFunction;
using Lib::Easing::EasingFunctions;

// One point on one curve. The name serves only the failure message; the curve pointer decides what
// is called.
struct CurveCase {
  std::string name;
  EasingFunction curve;
  // Position as a fraction of the duration, not a time; the test multiplies it by the duration.
  float u;
  // What amplitude and period do depends on the curve: SinWithExpDecay uses this one as its rate
  // of decay, and Pop5 gives the same end value whatever is passed.
  float amplitude;
  float period;
  float expected;
};

void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name << " at u=" << c.u; }

class EasingCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurve, GivesTheListedValue) {
  const CurveCase& c = GetParam();
  // A duration other than 1 checks that every curve works on time / duration.
  const float duration = 2.0f;
  // For u = 0.75 the curve receives time 1.5 of 2, so one that forgot to divide by the duration
  // would miss its value.
  EXPECT_NEAR(c.curve(c.u * duration, duration, c.amplitude, c.period), c.expected, 1e-4f);
}

// For SinWithPeriod the period is the number of waves in the duration: 2 waves at u = 0.125 make a
// quarter wave, so 1. SinWithExpDecay at 1/12 with 3 waves is also at a crest, scaled by
// exp(-2/12) = 0.8464817. The Pop5rev rows mirror Pop5 as 1 - Pop5(1 - u): 1.125 at 0.75 becomes
// -0.125 at 0.25.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, EasingCurve,
    testing::Values(CurveCase{"Pop5", &EasingFunctions::Pop5, 0.0f, 0, 0, 0.0f},
                    CurveCase{"Pop5", &EasingFunctions::Pop5, 0.5f, 0, 0, 1.0f},
                    CurveCase{"Pop5", &EasingFunctions::Pop5, 0.75f, 0, 0, 1.125f},
                    CurveCase{"Pop5", &EasingFunctions::Pop5, 1.0f, 7, 9, 1.0f},
                    CurveCase{"Pop5rev", &EasingFunctions::Pop5rev, 0.0f, 0, 0, 0.0f},
                    CurveCase{"Pop5rev", &EasingFunctions::Pop5rev, 0.25f, 0, 0, -0.125f},
                    CurveCase{"Pop5rev", &EasingFunctions::Pop5rev, 0.5f, 0, 0, 0.0f},
                    CurveCase{"Pop5rev", &EasingFunctions::Pop5rev, 1.0f, 0, 0, 1.0f},
                    CurveCase{"Sin", &EasingFunctions::Sin, 0.25f, 0, 0, 1.0f},
                    CurveCase{"Sin", &EasingFunctions::Sin, 0.75f, 0, 0, -1.0f},
                    CurveCase{"Sin", &EasingFunctions::Sin, 1.0f, 0, 0, 0.0f},
                    CurveCase{"Cos", &EasingFunctions::Cos, 0.0f, 0, 0, 1.0f},
                    CurveCase{"Cos", &EasingFunctions::Cos, 0.5f, 0, 0, -1.0f},
                    CurveCase{"HalfSin", &EasingFunctions::HalfSin, 0.5f, 0, 0, 1.0f},
                    CurveCase{"HalfSin", &EasingFunctions::HalfSin, 1.0f, 0, 0, 0.0f},
                    CurveCase{"SinWithPeriod", &EasingFunctions::SinWithPeriod, 0.125f, 0, 2, 1.0f},
                    CurveCase{"SinWithPeriod", &EasingFunctions::SinWithPeriod, 0.5f, 0, 2, 0.0f},
                    CurveCase{"SinWithExpDecay", &EasingFunctions::SinWithExpDecay, 1.0f / 12.0f, 2, 3,
                              0.8464817f},
                    CurveCase{"SinWithExpDecay", &EasingFunctions::SinWithExpDecay, 1.0f, 2, 3, 0.0f},
                    CurveCase{"Wiggle", &EasingFunctions::Wiggle, 0.0f, 35, 3, 0.0f},
                    CurveCase{"Wiggle", &EasingFunctions::Wiggle, 0.25f, 2, 1, 0.0f},
                    CurveCase{"Wiggle", &EasingFunctions::Wiggle, 0.125f, 2, 1, 0.7071068f},
                    CurveCase{"ParabolicOvershoot10In", &EasingFunctions::ParabolicOvershoot10In, 0.0f, 0, 0, 0.0f},
                    CurveCase{"ParabolicOvershoot10In", &EasingFunctions::ParabolicOvershoot10In, 1.0f, 0, 0, 1.0f},
                    CurveCase{"ParabolicOvershoot10Out", &EasingFunctions::ParabolicOvershoot10Out, 0.0f, 0, 0, 0.0f},
                    CurveCase{"ParabolicOvershoot10Out", &EasingFunctions::ParabolicOvershoot10Out, 1.0f, 0, 0,
                              1.0f}));

// The largest (or smallest) value a curve takes on a fine grid of u.
float Extreme(EasingFunction curve, bool highest) {
  // Starts from a real sample instead of zero, so the result is always a value the curve takes.
  float extreme = curve(0.0f, 1.0f, 0.0f, 0.0f);
  for (int i = 1; i <= 10000; ++i) {
    // With a duration of 1, time equals u; the last step, i = 10000, lands on the end of the
    // curve.
    const float value = curve(static_cast<float>(i) / 10000.0f, 1.0f, 0.0f, 0.0f);
    extreme = highest ? std::max(extreme, value) : std::min(extreme, value);
  }
  return extreme;
}

TEST(EasingOvershoot, PeaksAndDipsAreWhereTheCurvesPromise) {
  // The Pop5 peak at u = 0.75 and the Pop5rev dip at 0.25 fall on grid points, so these two bear a
  // tighter tolerance than the curves below.
  EXPECT_NEAR(Extreme(&EasingFunctions::Pop5, true), 1.125f, 1e-4f);
  EXPECT_NEAR(Extreme(&EasingFunctions::Pop5rev, false), -0.125f, 1e-4f);
  EXPECT_NEAR(Extreme(&EasingFunctions::ParabolicOvershoot10In, true), 1.1f, 1e-3f);
  EXPECT_NEAR(Extreme(&EasingFunctions::ParabolicOvershoot10Out, false), -0.1f, 1e-3f);
}

}  // namespace

namespace {

// The slot must hold both a plain function and the result of GravityBounceEasing with its
// settings. Pop5 is read halfway, at time 1 of 2, where it first reaches 1; the bounce built here
// already starts at 1 at time 0.
TEST(EasingCurves, FitTheTweensCustomCurveSlot) {
  const Engine::EaseFunction pop = &EasingFunctions::Pop5;
  const Engine::EaseFunction bounce = Lib::Easing::GravityBounceEasing(2, 0.15f, true);
  EXPECT_FLOAT_EQ(pop(1.0f, 2.0f, Engine::DEFAULT_EASE_AMPLITUDE, Engine::DEFAULT_EASE_PERIOD), 1.0f);
  EXPECT_FLOAT_EQ(bounce(0.0f, 2.0f, Engine::DEFAULT_EASE_AMPLITUDE, Engine::DEFAULT_EASE_PERIOD), 1.0f);
}

}  // namespace
