// From the start of the game's process to the main menu's first frame presented to the
// window: the process runs the start-up scene's frame, which hands over to the menu and
// draws the menu's first frame, then a second frame, then quits (--frames 2). The game
// writes the steady_clock time at which its first frame was presented to the file
// PAIRADISE_FIRST_FRAME_FILE names (engine/sdl/FirstFrameClock.h); the benchmark's time is
// from the spawn to that moment. The counter whole_run_ms is from the spawn to the exit,
// the second frame, the save on exit and the teardown included (the figure this benchmark
// gave before the first frame was timed on its own).
// The save is written once before timing, as it is on a player's first start; every timed
// start reads it. Run from a release build, in a window under Xvfb:
//   Xvfb :99 -screen 0 1280x800x24 & DISPLAY=:99 SDL_AUDIODRIVER=dummy build/release/bench/bench_menu_startup_bench
// or without a window: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/release/bench/bench_menu_startup_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench/menu_process.h"

namespace {

// The start-up scene's frame, which shows the menu's first, and one more.
constexpr const char* FRAMES_TO_MENU = "2";

struct MenuRun {
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point end;
  bool exitedWell = false;
};

MenuRun RunToMenu(const std::string& dataDir) {
  MenuRun run;
  run.start = std::chrono::steady_clock::now();
  const auto pid = MenuBench::Start({"--windowed", "--data-dir", dataDir, "--frames", FRAMES_TO_MENU});
  run.exitedWell = pid && MenuBench::Wait(*pid) == 0;
  run.end = std::chrono::steady_clock::now();
  return run;
}

// The time the game wrote, if it wrote one within the run.
std::optional<std::chrono::steady_clock::time_point> FirstFramePresented(const std::string& file,
                                                                         const MenuRun& run) {
  std::ifstream written(file);
  std::int64_t nanoseconds = 0;
  if (!(written >> nanoseconds)) {
    return std::nullopt;
  }
  const std::chrono::steady_clock::time_point presented{std::chrono::nanoseconds(nanoseconds)};
  if (presented < run.start || presented > run.end) {
    return std::nullopt;
  }
  return presented;
}

double Seconds(std::chrono::steady_clock::duration span) { return std::chrono::duration<double>(span).count(); }

void BM_ProcessStartToMenuFirstFramePresented(benchmark::State& state) {
  const std::string dataDir = MenuBench::FreshDataDirectory();
  const std::string clockDir = MenuBench::FreshDataDirectory();
  const std::string clockFile = clockDir + "/first-frame";
  ::setenv("PAIRADISE_FIRST_FRAME_FILE", clockFile.c_str(), 1);
  if (dataDir.empty() || clockDir.empty() || !RunToMenu(dataDir).exitedWell) {
    state.SkipWithError("the game did not start (is there a display, or SDL_VIDEODRIVER=offscreen?)");
  }
  double wholeRunSeconds = 0.0;
  for (auto _ : state) {
    std::error_code ignored;
    std::filesystem::remove(clockFile, ignored);
    const MenuRun run = RunToMenu(dataDir);
    if (!run.exitedWell) {
      state.SkipWithError("the game failed on the way to the menu");
      break;
    }
    const auto presented = FirstFramePresented(clockFile, run);
    if (!presented) {
      state.SkipWithError("the game wrote no time of its first frame to PAIRADISE_FIRST_FRAME_FILE within the run");
      break;
    }
    state.SetIterationTime(Seconds(*presented - run.start));
    wholeRunSeconds += Seconds(run.end - run.start);
  }
  if (state.iterations() > 0) {
    state.counters["whole_run_ms"] = 1000.0 * wholeRunSeconds / static_cast<double>(state.iterations());
  }
  ::unsetenv("PAIRADISE_FIRST_FRAME_FILE");
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
  std::filesystem::remove_all(clockDir, ignored);
}
BENCHMARK(BM_ProcessStartToMenuFirstFramePresented)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
