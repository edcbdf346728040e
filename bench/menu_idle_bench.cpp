// What the main menu costs while the player looks at it: the share of one core the game's
// process uses (every thread) over 10 s of the idle menu, after its entrance is over. The
// frames are paced by the display or a frame cap, so this stays far below a busy loop.
// Run from a release build in a window under Xvfb:
//   Xvfb :99 -screen 0 1280x800x24 & DISPLAY=:99 SDL_AUDIODRIVER=dummy build/release/bench/bench_menu_idle_bench
#include <benchmark/benchmark.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/menu_process.h"

namespace {

// The entrance (pop-ins, the title's intro, the opening fade) is over by then.
constexpr auto SETTLE = std::chrono::seconds(3);
constexpr auto MEASURED = std::chrono::seconds(10);

void BM_IdleMenuCpu(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("needs a display: run it under Xvfb (see the file's head)");
    return;
  }
  const std::string dataDir = MenuBench::FreshDataDirectory();
  for (auto _ : state) {
    const auto pid = MenuBench::Start({"--windowed", "--data-dir", dataDir});
    if (!pid) {
      state.SkipWithError("the game did not start");
      break;
    }
    std::this_thread::sleep_for(SETTLE);
    const double before = MenuBench::CpuSeconds(*pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(MEASURED);
    const double used = MenuBench::CpuSeconds(*pid) - before;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::kill(*pid, SIGTERM);
    MenuBench::Wait(*pid);
    state.SetIterationTime(elapsed);
    state.counters["percent_of_a_core"] = 100.0 * used / elapsed;
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BM_IdleMenuCpu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
