// Whether the software painter's helper threads pay for themselves: one frame of the busiest
// gallery page stepped and drawn offscreen at 1280 x 800 with 1, 2 and 4 bands of rows.
// Wall time is the frame's latency; the process's CPU time (all threads) is what it costs.
// And what a frame of the main menu costs once its entrance is over, stepped and drawn
// offscreen at the window's size on this machine's display (1088 x 680), the painter
// keeping its picture between frames as in the window: the share the painter has in
// bench/menu_idle_bench, without the display server.
#include <benchmark/benchmark.h>

#include <string>

#include "app/PrepareGame.h"
#include "app/gallery/GalleryScenes.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Frame.h"
#include "tests/progress/DataDirectory.h"

namespace {

void BM_GalleryPageFrameOffscreen(benchmark::State& state) {
  Engine::HeadlessHost host({1280, 800});
  Engine::Prefabs::RegisterAll();
  RegisterGalleryScenes(host.GetRuntime());
  if (!host.GetRuntime().LoadSceneNow(std::string(GALLERY_SCENE) + " 6")) {
    state.SkipWithError("no gallery page 6");
    return;
  }
  std::string error;
  auto target = Engine::OffscreenTarget::Open(1280, 800, error, static_cast<int>(state.range(0)));
  if (!target) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int warmUp = 0; warmUp < 3; ++warmUp) {
    host.Step(1.0f / 60.0f);
    Engine::DrawFrame(host.GetRuntime(), target->GetPainter());
  }
  for (auto _ : state) {
    host.Step(1.0f / 60.0f);
    Engine::DrawFrame(host.GetRuntime(), target->GetPainter());
    benchmark::DoNotOptimize(target->GetPainter().QuadCount());
  }
  state.counters["quads"] = target->GetPainter().QuadCount();
}
BENCHMARK(BM_GalleryPageFrameOffscreen)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_IdleMenuFrameOffscreen(benchmark::State& state) {
  constexpr float FRAME = 1.0f / 60.0f;
  constexpr int ENTRANCE_FRAMES = 240;
  const SaveTest::TemporaryDataDirectory data;
  Engine::HeadlessHost host({1088, 680});
  Engine::Resources::ChooseContentDirectory({});
  PrepareGame(host.GetRuntime());
  if (!host.GetRuntime().LoadSceneNow("Menu")) {
    state.SkipWithError("no main menu");
    return;
  }
  std::string error;
  auto target = Engine::OffscreenTarget::Open(1088, 680, error);
  if (!target) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int frame = 0; frame < ENTRANCE_FRAMES; ++frame) {
    host.Step(FRAME);
    Engine::DrawFrame(host.GetRuntime(), target->GetPainter());
  }
  for (auto _ : state) {
    host.Step(FRAME);
    Engine::DrawFrame(host.GetRuntime(), target->GetPainter());
    benchmark::DoNotOptimize(target->GetPainter().QuadCount());
  }
  state.counters["quads"] = target->GetPainter().QuadCount();
}
BENCHMARK(BM_IdleMenuFrameOffscreen)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
