/*
 * Checks the hand-written float formatter against std::to_chars, in both its shortest and its
 * fixed style. Where the standard library offers floating-point to_chars, a large set of sample
 * values is formatted both ways and the texts must be identical; elsewhere that comparison is
 * skipped. The remaining tests use literal expected texts, so they run on any library.
 */
#include "lib/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "lib/PlainNumber.h"

namespace {

#if defined(__cpp_lib_to_chars)
std::string StandardText(float value, Lib::FloatStyle style) {
  // Large enough for the long fixed texts: the smallest denormal takes 47 characters, "0." with 44
  // zeros and a 1. to_chars writes no terminating zero, so the string ends at result.ptr.
  char buffer[64];
  const auto result = style == Lib::FloatStyle::Fixed
                          ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                          : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Every float the game is likely to print, the edges of the format, and a spread of bit
// patterns over the whole range.
std::vector<float> SampleFloats() {
  constexpr float INF = std::numeric_limits<float>::infinity();
  std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.2f, 0.3f, 0.5f, 1.5f, 2.5f, 9.5f, 10.0f, 100.0f,
      0.016666668f, 1.0f / 60.0f, 0.00001f, 20000000.0f, 123456789.0f, 16777216.0f, 16777218.0f, 1e7f, 1e8f, 1e-5f,
      1e-4f, 1e15f, 1e16f, 3.14159265f, 1e38f, std::numeric_limits<float>::max(),
      std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::lowest(), INF, -INF};
  // From the smallest denormal to the largest power of two a float holds. The gap between floats
  // changes at a power of two, so the values on either side of it are where shortest-digit
  // rounding is most easily wrong.
  for (int power = -149; power <= 127; ++power) {
    const float two = std::ldexp(1.0f, power);
    values.insert(values.end(), {two, std::nextafter(two, 0.0f), std::nextafter(two, INF)});
  }
  // A fixed seed gives the same bit patterns on each run, so a mismatch can be reproduced.
  std::mt19937 random(16);
  for (int i = 0; i < 50000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (!std::isnan(value)) {
      values.push_back(value);
    }
  }
  for (int i = -10000; i <= 10000; ++i) {
    values.push_back(static_cast<float>(i) / 100.0f);
  }
  return values;
}
#endif

TEST(FloatTextTest, PortableTextMatchesTheStandardLibrary) {
#if defined(__cpp_lib_to_chars)
  int mismatches = 0;
  for (const float value : SampleFloats()) {
    for (const Lib::FloatStyle style : {Lib::FloatStyle::Shortest, Lib::FloatStyle::Fixed}) {
      const std::string expected = StandardText(value, style);
      const std::string actual = Lib::PortableFloatText(value, style);
      // Each mismatch is counted, but no more than 20 are printed. The bits are shown because they
      // identify the float exactly.
      if (actual != expected && ++mismatches <= 20) {
        ADD_FAILURE() << "bits " << std::bit_cast<std::uint32_t>(value) << " style "
                      << static_cast<int>(style) << ": expected " << expected << ", got " << actual;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
#else
  GTEST_SKIP() << "this standard library has no floating-point to_chars to compare with";
#endif
}

TEST(FloatTextTest, NotANumberAndInfinitiesAreNamed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Lib::PortableFloatText(nan, Lib::FloatStyle::Fixed), "nan");
  // Negating a NaN flips its sign bit, and the text has to show that sign.
  EXPECT_EQ(Lib::PortableFloatText(-nan, Lib::FloatStyle::Shortest), "-nan");
  EXPECT_EQ(Lib::PortableFloatText(std::numeric_limits<float>::infinity(), Lib::FloatStyle::Fixed), "inf");
  EXPECT_EQ(Lib::PortableFloatText(-std::numeric_limits<float>::infinity(), Lib::FloatStyle::Shortest), "-inf");
}

TEST(FloatTextTest, PlainNumbersNeverUseAnExponent) {
  // The first two would come out as 1e-05 and 2e+07 in the shortest style, since that is fewer
  // characters.
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.00001f, "0.00001"}, {20000000.0f, "20000000"}, {0.1f, "0.1"}, {-2.5f, "-2.5"}, {0.0f, "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Lib::PlainNumber(c.value), c.text);
    EXPECT_EQ(Lib::PortableFloatText(c.value, Lib::FloatStyle::Fixed), c.text);
  }
}

}  // namespace
