// pairadise-monkey: the real game under random input in the headless host. Prints the seed
// first, so even a run that dies can be replayed; exits 1 on a failure, 2 on a bad option.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/resources/Resources.h"
#include "tools/monkey/MonkeyRun.h"

namespace {

// The defaults quoted here (30, 8 and 60) repeat those in MonkeyOptions and have to be changed
// together with them.
constexpr const char* USAGE =
    "usage: pairadise-monkey [--seed N] [--frames N | --minutes M] [--wall-seconds S]\n"
    "                        [--rescue-every S] [--rescue-within S] [--trace FILE]\n"
    "                        [--draw-every N] [--content-dir DIR] [--data-dir DIR]\n"
    "Plays the game with random input for N frames (M minutes) of game time at 60 frames a\n"
    "second, or until S seconds of wall time are spent. Every --rescue-every seconds (30) of\n"
    "game time the input stops and the way back must reach the main menu within\n"
    "--rescue-within seconds (8). Every N-th frame (60; 0: none) is drawn by the software\n"
    "painter. Without --data-dir the save lives in a fresh folder.\n";

// Accepts the text only if strtod consumed all of it and the result is not negative: "1e3" gives
// 1000, while "12x" and "-1" fail. Empty text needs its own test, because there the end pointer
// already stands at the terminator. NaN fails the comparison.
bool ParseNumber(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end != nullptr && *end == '\0' && value >= 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  MonkeyOptions options;
  // Without --seed the run gets a random seed from 0 to 999999.
  options.seed = std::random_device{}() % 1000000;
  std::string contentDir = PAIRADISE_BUILT_CONTENT_DIR;
  std::string dataDir;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      std::fputs(USAGE, stdout);
      return 0;
    }
    // Every option except --help takes a value, so a name in last place is an error, whether or
    // not it is known.
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "pairadise-monkey: %s needs a value\n%s", arg.c_str(), USAGE);
      return 2;
    }
    const std::string& value = args[++i];
    double number = 0.0;
    // Parsed before the option is known. Options taking text ignore the result; a numeric option
    // with a bad value matches no branch and ends in the error at the bottom.
    const bool numeric = ParseNumber(value, number);
    if (arg == "--seed" && numeric) {
      options.seed = static_cast<std::uint64_t>(number);
    } else if (arg == "--frames" && numeric) {
      options.frames = static_cast<std::uint64_t>(number);
    } else if (arg == "--minutes" && numeric) {
      // Minutes to frames at 60 a second: 2.5 gives 9000. It sets the same field as --frames, so
      // the later of the two wins.
      options.frames = static_cast<std::uint64_t>(number * 60.0 * 60.0);
    } else if (arg == "--wall-seconds" && numeric) {
      options.wallSeconds = number;
    } else if (arg == "--rescue-every" && numeric && number >= 1.0) {
      // The lower bound of one second keeps the interval from becoming zero frames, which
      // RunMonkey would then divide by.
      options.rescueEvery = static_cast<float>(number);
    } else if (arg == "--rescue-within" && numeric && number >= 1.0) {
      options.rescueWithin = static_cast<float>(number);
    } else if (arg == "--draw-every" && numeric) {
      // The fraction is dropped, so 0.5 becomes 0 and turns drawing off.
      options.drawEvery = static_cast<std::uint64_t>(number);
    } else if (arg == "--trace") {
      options.tracePath = value;
    } else if (arg == "--content-dir") {
      contentDir = value;
    } else if (arg == "--data-dir") {
      dataDir = value;
    } else {
      std::fprintf(stderr, "pairadise-monkey: bad option %s %s\n%s", arg.c_str(), value.c_str(), USAGE);
      return 2;
    }
  }
  // No window and no speakers, whatever the desktop.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The last argument, 0, keeps a value already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  std::printf("monkey: seed %llu\n", static_cast<unsigned long long>(options.seed));
  // Flushed because a crash would lose text still buffered, and stdout is usually fully buffered
  // when it goes to a file or pipe.
  std::fflush(stdout);

  // Stays empty when the caller names a data folder; the clean-up at the end relies on this to
  // delete only a folder made here.
  std::filesystem::path freshData;
  if (dataDir.empty()) {
    std::error_code error;
    // The extra random number separates runs that share a seed, so a replay does not start on the
    // save left by an earlier one.
    freshData = std::filesystem::temp_directory_path(error) /
                ("pairadise-monkey-" + std::to_string(options.seed) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(freshData, error);
    if (error) {
      std::fprintf(stderr, "pairadise-monkey: no data folder %s: %s\n", freshData.c_str(), error.message().c_str());
      return 2;
    }
    dataDir = freshData.string();
  }
  // Both directories must be set before RunMonkey, which launches the game straight away.
  Engine::Files::SetDataDirectory(dataDir);
  if (!Engine::Resources::SetContentDirectory(contentDir)) {
    std::fprintf(stderr, "pairadise-monkey: no content in %s\n", contentDir.c_str());
    return 2;
  }

  const MonkeyReport report = RunMonkey(options);

  std::printf("monkey: seed %llu, %llu frames (%.1f min of game time), %d rescues, %d relaunches, %zu warnings, "
              "%llu events, hash %016llx\n",
              static_cast<unsigned long long>(options.seed), static_cast<unsigned long long>(report.frames),
              static_cast<double>(report.frames) / 3600.0, report.rescues, report.relaunches, report.warnings,
              static_cast<unsigned long long>(report.events), static_cast<unsigned long long>(report.hash));
  // The map is ordered by name, so the listing is alphabetical rather than by time spent.
  for (const auto& [screen, frames] : report.screenFrames) {
    std::printf("monkey: screen %-40s %8llu frames\n", ("\"" + screen + "\"").c_str(),
                static_cast<unsigned long long>(frames));
  }
  int perWorld[3] = {0, 0, 0};
  for (const int level : report.levels) {
    // Levels 0 to 20 fall to the first world, 21 to 41 to the second and 42 to 62 to the third; a
    // higher number is counted in the third rather than written past the array. The set holds each
    // level once, so these are distinct levels, not plays.
    ++perWorld[level / 21 < 3 ? level / 21 : 2];
  }
  std::printf("monkey: levels played: world 1 %d/21, world 2 %d/21, world 3 %d/21\n", perWorld[0], perWorld[1],
              perWorld[2]);
  std::printf("monkey: reached the congratulation after the last level %d times\n", report.congratulations);
  if (!freshData.empty()) {
    std::error_code ignored;
    // The error_code overload does not throw on a file system error, so a failed deletion leaves
    // the verdict and exit code as they are.
    std::filesystem::remove_all(freshData, ignored);
  }
  if (!report.passed) {
    // The frame count is an exclusive limit and report.frames is the index of the failing frame,
    // so one is added: a failure at frame 500 needs --frames 501 to be reached again.
    std::printf("monkey: FAILED with seed %llu: %s\nmonkey: replay: pairadise-monkey --seed %llu --frames %llu\n",
                static_cast<unsigned long long>(options.seed), report.failure.c_str(),
                static_cast<unsigned long long>(options.seed), static_cast<unsigned long long>(report.frames + 1));
    return 1;
  }
  std::printf("monkey: passed\n");
  return 0;
}
