/*
 * Checks what ParseCommandLine makes of a list of arguments: options when it accepts them,
 * otherwise no options and an error text. The lists hold no program name. Errors are compared word
 * for word, so rewording a message means changing it here too.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Options with values and bare flags are mixed in one call, so a flag that swallowed its neighbour
// would show.
TEST(CommandLine, ReadsOptionsAndValues) {
  const auto result = ParseCommandLine({"--scene", "Sandbox", "--frames", "3", "--data-dir", "/tmp/x",
                                        "--fullscreen", "--clear-save"});
  ASSERT_TRUE(result.options);
  EXPECT_EQ(result.options->scene, "Sandbox");
  EXPECT_EQ(result.options->frames, 3);
  EXPECT_EQ(result.options->dataDir, "/tmp/x");
  EXPECT_TRUE(result.options->fullscreen);
  EXPECT_TRUE(result.options->clearSave);
}

TEST(CommandLine, ALevelIsAnIndexFromTheFirstToTheLast) {
  // The first, a middle and the last index of 63 levels; RejectsBadInput covers -1 and 63, just
  // outside them.
  for (const int level : {0, 25, 62}) {
    const auto result = ParseCommandLine({"--level", std::to_string(level)});
    ASSERT_TRUE(result.options);
    EXPECT_EQ(result.options->level, level);
  }
  // Naming the scene is allowed when it is the one levels are played in.
  const auto withScene = ParseCommandLine({"--scene", "Game", "--level", "4"});
  ASSERT_TRUE(withScene.options);
  EXPECT_EQ(withScene.options->level, 4);
  // The field stays empty without the option, which tells "no level asked for" from level 0.
  EXPECT_FALSE(ParseCommandLine({}).options->level);
}

// The code is read and proven once the content is there (CodeLevel), so any text is taken here.
TEST(CommandLine, ACodeIsTakenAsGiven) {
  // The last code begins with a dash and must still be taken as the value, not as another option.
  for (const std::string code : {"EhBEBEmLKv", "not a code", "-AB_"}) {
    const auto result = ParseCommandLine({"--code", code, "--scene", "Game"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->code, code);
  }
  // No code is an empty string here, not an empty optional. That is unambiguous because an empty
  // value for --code is refused.
  EXPECT_EQ(ParseCommandLine({}).options->code, "");
}

// The value of --daily may be left out, at the end of the line or before another option. The field
// is then an empty string, meaning today, while an empty optional means that no daily was asked
// for.
TEST(CommandLine, ADailyTakesADayOrMeansTodayAndTheEndlessRoadANumber) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::string> daily;
    std::optional<int> endless;
  } cases[] = {
      {{"--daily", "2027-01-03"}, "2027-01-03", std::nullopt},
      {{"--daily"}, "", std::nullopt},
      {{"--daily", "--windowed"}, "", std::nullopt},
      {{"--scene", "Game", "--daily", "2000-01-01"}, "2000-01-01", std::nullopt},
      {{"--endless", "1"}, std::nullopt, 1},
      {{"--endless", "250"}, std::nullopt, 250},
  };
  for (const auto& c : cases) {
    const auto result = ParseCommandLine(c.arguments);
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->daily, c.daily);
    EXPECT_EQ(result.options->endless, c.endless);
  }
  // The option that follows a bare --daily must still count for itself, which the table above does
  // not check.
  EXPECT_TRUE(ParseCommandLine({"--daily", "--windowed"}).options->windowed);
}

TEST(CommandLine, AScreenshotRunsOneFrameByDefault) {
  // No --frames is given, so the 1 is filled in by the parser.
  const auto result = ParseCommandLine({"--screenshot", "out.png"});
  ASSERT_TRUE(result.options);
  EXPECT_EQ(result.options->frames, 1);
}

TEST(CommandLine, ASizeIsWidthByHeight) {
  const auto result = ParseCommandLine({"--size", "900x1950"});
  ASSERT_TRUE(result.options) << result.error;
  // Two different numbers, so that swapped sides would fail.
  EXPECT_EQ(result.options->width, 900);
  EXPECT_EQ(result.options->height, 1950);
}

TEST(CommandLine, RejectsBadInput) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // Each row is one refusal. Numbers must be whole to their last character, so "3x" fails although
  // it starts with a digit. A day must exist and be written in full: 2027-02-30 does not exist,
  // and 2027-1-3 lacks its zeros. A conflict names its two options in a fixed order, not in the
  // order given: --code before --level still reads "--level and --code".
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--scene"}, "option --scene needs a value"},
      {{"--frames", "0"}, "option --frames needs a positive whole number, not \"0\""},
      {{"--frames", "3x"}, "option --frames needs a positive whole number, not \"3x\""},
      {{"--fullscreen", "--windowed"}, "--fullscreen and --windowed cannot be used together"},
      {{"--level", "63"}, "option --level needs a level index 0..62, not \"63\""},
      {{"--level", "-1"}, "option --level needs a level index 0..62, not \"-1\""},
      {{"--level", "two"}, "option --level needs a level index 0..62, not \"two\""},
      {{"--level"}, "option --level needs a value"},
      {{"--size", "1280"}, "option --size needs WIDTHxHEIGHT, each 1..8192, not \"1280\""},
      {{"--size", "0x800"}, "option --size needs WIDTHxHEIGHT, each 1..8192, not \"0x800\""},
      {{"--size", "900x1950x2"}, "option --size needs WIDTHxHEIGHT, each 1..8192, not \"900x1950x2\""},
      {{"--size", "99999x800"}, "option --size needs WIDTHxHEIGHT, each 1..8192, not \"99999x800\""},
      {{"--level", "3", "--scene", "Gallery"},
       "--level plays a level in the \"Game\" scene and cannot be used with --scene Gallery"},
      {{"--code"}, "option --code needs a value"},
      {{"--code", "EhBEBEmLKv", "--level", "3"}, "--level and --code cannot be used together"},
      {{"--endless", "2", "--code", "EhBEBEmLKv"}, "--endless and --code cannot be used together"},
      {{"--code", "EhBEBEmLKv", "--scene", "Gallery"},
       "--code plays a level in the \"Game\" scene and cannot be used with --scene Gallery"},
      {{"--daily", "2027-02-30"}, "option --daily needs a day YYYY-MM-DD from 2000-01-01 on, not \"2027-02-30\""},
      {{"--daily", "1999-12-31"}, "option --daily needs a day YYYY-MM-DD from 2000-01-01 on, not \"1999-12-31\""},
      {{"--daily", "today"}, "option --daily needs a day YYYY-MM-DD from 2000-01-01 on, not \"today\""},
      {{"--daily", "2027-1-3"}, "option --daily needs a day YYYY-MM-DD from 2000-01-01 on, not \"2027-1-3\""},
      {{"--endless", "0"}, "option --endless needs a number of the endless road, 1 or more, not \"0\""},
      {{"--endless", "-4"}, "option --endless needs a number of the endless road, 1 or more, not \"-4\""},
      {{"--endless", "3rd"}, "option --endless needs a number of the endless road, 1 or more, not \"3rd\""},
      {{"--endless"}, "option --endless needs a value"},
      {{"--daily", "--level", "3"}, "--level and --daily cannot be used together"},
      {{"--endless", "2", "--daily", "2027-01-03"}, "--daily and --endless cannot be used together"},
      {{"--daily", "--scene", "Menu"}, "--daily plays a level in the \"Game\" scene and cannot be used with --scene Menu"},
  };
  for (const Case& c : cases) {
    const auto result = ParseCommandLine(c.arguments);
    // The expected error is printed on failure, to tell which row it was.
    EXPECT_FALSE(result.options) << c.error;
    EXPECT_EQ(result.error, c.error);
  }
}

// An empty value used to mean the default: the real data folder for --data-dir '', no
// screenshot at all for --screenshot '', the start-up scene for --scene ''.
TEST(CommandLine, AnEmptyValueIsAnErrorNeverTheDefault) {
  // An empty value is reported differently from a missing one. It is also caught ahead of an
  // option's own check: --frames with an empty value gets this message, not the one about a
  // positive whole number.
  for (const std::string option : {"--scene", "--content", "--data-dir", "--lang", "--screenshot", "--frames", "--code"}) {
    const auto result = ParseCommandLine({option, ""});
    EXPECT_FALSE(result.options) << option;
    EXPECT_EQ(result.error, "option " + option + " needs a value, not an empty one");
  }
}

}  // namespace
