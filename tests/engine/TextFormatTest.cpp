// Values put into a text where the language's own text places them.
#include <gtest/gtest.h>

#include "engine/text/TextFormat.h"

namespace {

TEST(TextFormat, EachPlaceTakesItsValueAndAnythingElseStaysAsWritten) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The values are {0} = "Sunny Meadow" and {1} = "7", so "{1}{1}" gives "77". A number past the
  // last value, a name, empty braces and an unclosed brace all come through unchanged.
  const Case cases[] = {
      {"{0} · Level {1}", "Sunny Meadow · Level 7"},
      {"Poziom {1} – {0}", "Poziom 7 – Sunny Meadow"},
      {"{1}{1}", "77"},
      {"no places", "no places"},
      {"{2} names no value", "{2} names no value"},
      {"{x} {} {10} {", "{x} {} {10} {"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Engine::Localization::FormatText(c.text, {"Sunny Meadow", "7"}), c.expected) << c.text;
  }
}

}  // namespace
