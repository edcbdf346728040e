// From the start of the game's process to the first frame of the main menu shown: the
// process runs the start-up scene's frame, which hands over to the menu, and the menu's
// first frame, then quits (--frames 2), so the time also holds the exit, which is short.
// The save is written once before timing, as it is on a player's first start; every timed
// start reads it. Run from a release build, in a window under Xvfb:
//   Xvfb :99 -screen 0 1280x800x24 & DISPLAY=:99 SDL_AUDIODRIVER=dummy build/release/bench/bench_menu_startup_bench
// or without a window: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/release/bench/bench_menu_startup_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/menu_process.h"

namespace {

// The start-up scene's frame and the menu's first.
constexpr const char* FRAMES_TO_MENU = "2";

bool RunToMenu(const std::string& dataDir) {
  const auto pid = MenuBench::Start({"--windowed", "--data-dir", dataDir, "--frames", FRAMES_TO_MENU});
  return pid && MenuBench::Wait(*pid) == 0;
}

void BM_ProcessStartToFirstMenuFrame(benchmark::State& state) {
  const std::string dataDir = MenuBench::FreshDataDirectory();
  if (dataDir.empty() || !RunToMenu(dataDir)) {
    state.SkipWithError("the game did not start (is there a display, or SDL_VIDEODRIVER=offscreen?)");
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool ran = RunToMenu(dataDir);
    const auto end = std::chrono::steady_clock::now();
    if (!ran) {
      state.SkipWithError("the game failed on the way to the menu");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BM_ProcessStartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
