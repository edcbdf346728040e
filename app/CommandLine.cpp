/*
 * Turns the argument list into one CommandLine, or into the first error met. Parsing walks the
 * list once, left to right: plain switches and options with text values go through two tables of
 * member pointers, while --daily and the number options have their own checks in the loop. Rules
 * that concern several options at once are applied after the walk, so it does not matter to them
 * which option came first. An option given twice keeps its last value.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

#include "core/generator/CalendarDay.h"
#include "core/generator/ProvenLevels.h"
#include "progress/Globals.h"
#include "screen/GameScene.h"

namespace {

// Pairs an option with the string member that takes its value; a new text option needs a row in
// the table below and a line in the help.
struct ValueOption {
  const char* name;
  std::string CommandLine::*field;
};

constexpr ValueOption kValueOptions[] = {
    {"--scene", &CommandLine::scene},         {"--content", &CommandLine::contentDir},
    {"--data-dir", &CommandLine::dataDir},    {"--lang", &CommandLine::language},
    {"--screenshot", &CommandLine::screenshotFile}, {"--code", &CommandLine::code},
};

struct FlagOption {
  const char* name;
  bool CommandLine::*field;
};

constexpr FlagOption kFlagOptions[] = {
    {"--fullscreen", &CommandLine::fullscreen}, {"--windowed", &CommandLine::windowed},
    {"--clear-save", &CommandLine::clearSave},  {"--print-save", &CommandLine::printSave},
    {"--debug-draw", &CommandLine::debugDraw},  {"--help", &CommandLine::help},
    {"-h", &CommandLine::help},                 {"--version", &CommandLine::version},
};

// Beyond any display; a larger picture would only exhaust the memory.
constexpr int MAX_SIZE = 8192;

// A whole number written out completely, nothing before or after it.
std::optional<int> WholeNumber(const std::string& text) {
  int number = 0;
  // Parsing stops at the first character that does not fit: "12a" gives 12 with end at the "a", so
  // the end test refuses it. Empty text and numbers too large for an int come back as errors. A
  // minus sign is accepted, so callers must check the range themselves.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

// Expects the arguments without the program's name, which would be refused as an unknown option.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    bool matched = false;
    for (const FlagOption& flag : kFlagOptions) {
      if (argument == flag.name) {
        options.*flag.field = true;
        matched = true;
      }
    }
    if (argument == "--daily") {
      // The day is optional: a next argument that is an option of its own means today.
      const bool dayGiven = i + 1 < arguments.size() && !arguments[i + 1].starts_with("-");
      const std::string day = dayGiven ? arguments[++i] : std::string();
      if (dayGiven && !CalendarDay::Parse(day)) {
        return {std::nullopt, "option --daily needs a day YYYY-MM-DD from 2000-01-01 on, not \"" + day + "\""};
      }
      // Set even when day is empty: holding a value means the option was given, and the empty
      // string inside means today.
      options.daily = day;
      continue;
    }
    // The number options are in no table, so they are named here; one left out would end as an
    // unknown option.
    const bool takesValue = argument == "--frames" || argument == "--endless" || argument == "--level" ||
                            argument == "--size" ||
                            std::any_of(std::begin(kValueOptions), std::end(kValueOptions),
                                        [&](const ValueOption& o) { return argument == o.name; });
    if (takesValue) {
      if (i + 1 >= arguments.size()) {
        return {std::nullopt, "option " + argument + " needs a value"};
      }
      // The next argument is the value even when it starts with a dash, so "--level -1" reaches
      // the range check and gets its message.
      const std::string& value = arguments[++i];
      // An empty value would quietly mean the default (the real data folder, the start-up
      // scene, no screenshot at all), which is never what was typed.
      if (value.empty()) {
        return {std::nullopt, "option " + argument + " needs a value, not an empty one"};
      }
      if (argument == "--frames") {
        const std::optional<int> frames = WholeNumber(value);
        if (!frames || *frames <= 0) {
          return {std::nullopt, "option --frames needs a positive whole number, not \"" + value + "\""};
        }
        options.frames = *frames;
      }
      if (argument == "--level") {
        const std::optional<int> level = WholeNumber(value);
        if (!level || *level < 0 || *level >= Globals::LEVELS_COUNT) {
          return {std::nullopt, "option --level needs a level index 0.." + std::to_string(Globals::LEVELS_COUNT - 1) +
                                    ", not \"" + value + "\""};
        }
        options.level = *level;
      }
      if (argument == "--endless") {
        const std::optional<int> number = WholeNumber(value);
        if (!number || *number < ProvenLevels::FIRST_ENDLESS) {
          return {std::nullopt,
                  "option --endless needs a number of the endless road, 1 or more, not \"" + value + "\""};
        }
        options.endless = *number;
      }
      if (argument == "--size") {
        // "1280x800" splits at index 4 into "1280" and "800". Without an "x" both sides stay
        // empty, and in "1280x800x2" the height text "800x2" is no whole number, so both are
        // refused.
        const std::size_t by = value.find('x');
        const std::optional<int> width = by == std::string::npos ? std::nullopt : WholeNumber(value.substr(0, by));
        const std::optional<int> height = by == std::string::npos ? std::nullopt : WholeNumber(value.substr(by + 1));
        if (!width || !height || *width <= 0 || *height <= 0 || *width > MAX_SIZE || *height > MAX_SIZE) {
          return {std::nullopt, "option --size needs WIDTHxHEIGHT, each 1.." + std::to_string(MAX_SIZE) + ", not \"" +
                                    value + "\""};
        }
        options.width = *width;
        options.height = *height;
      }
      // The number options match no row here; their values were stored above.
      for (const ValueOption& option : kValueOptions) {
        if (argument == option.name) {
          options.*option.field = value;
        }
      }
      matched = true;
    }
    if (!matched) {
      return {std::nullopt, "unknown option \"" + argument + "\""};
    }
  }
  if (options.fullscreen && options.windowed) {
    return {std::nullopt, "--fullscreen and --windowed cannot be used together"};
  }
  // Each entry asks whether the option was given, not what it holds, so --level 0 and a --daily
  // without a day count as well.
  const std::pair<bool, const char*> plays[] = {{options.level.has_value(), "--level"},
                                                {options.daily.has_value(), "--daily"},
                                                {options.endless.has_value(), "--endless"},
                                                {!options.code.empty(), "--code"}};
  const char* played = nullptr;
  for (const auto& [given, name] : plays) {
    if (!given) {
      continue;
    }
    // With --level 3 and --code together, played is already "--level" when the --code row comes
    // up, and the error names both.
    if (played != nullptr) {
      return {std::nullopt, std::string(played) + " and " + name + " cannot be used together"};
    }
    played = name;
  }
  // Naming the game scene itself is allowed, as that is where these levels are played.
  if (played != nullptr && !options.scene.empty() && options.scene != GAME_SCENE) {
    return {std::nullopt, std::string(played) + " plays a level in the \"" + std::string(GAME_SCENE) +
                              "\" scene and cannot be used with --scene " + options.scene};
  }
  // Zero here means --frames was absent, since the loop refuses 0; without this the run would last
  // until the window closes and not end after one picture.
  if (!options.screenshotFile.empty() && options.frames == 0) {
    options.frames = 1;
  }
  return {options, {}};
}

// The level range and the languages are written out by hand here, while the --level error computes
// its range from LEVELS_COUNT, so a change to that count must be carried over to this text.
std::string CommandLineHelp() {
  return "Usage: pairadise [options]\n"
         "\n"
         "Options:\n"
         "  --scene NAME        start in the named scene instead of the start-up scene\n"
         "  --level N           play level N (0..62, world x 21 + level), whatever the save says\n"
         "  --code CODE         play the level of a level code, proven first\n"
         "  --daily [DAY]       play the puzzle of the day DAY (YYYY-MM-DD, today or before;\n"
         "                      today's without DAY)\n"
         "  --endless N         play number N of the endless road (1 and up, once N - 1 is won)\n"
         "  --fullscreen        start in fullscreen (F11 or Alt+Enter toggles it)\n"
         "  --windowed          start in a window\n"
         "  --content DIR       read the game's content from DIR\n"
         "  --data-dir DIR      keep the save file in DIR\n"
         "  --lang CODE         use the language CODE (en, de, fr, es, pl)\n"
         "  --screenshot FILE   save a PNG of the last frame to FILE\n"
         "  --size WxH          open the window (or make the screenshot) W x H in size\n"
         "  --frames N          run N frames, then quit\n"
         "  --clear-save        replace the save file with a fresh one at start-up\n"
         "  --print-save        print the save file as JSON and quit\n"
         "  --debug-draw        draw outlines of boards, cameras and layers\n"
         "  --version           print the version and quit\n"
         "  -h, --help          print this help and quit\n";
}
