// Whether the software painter's helper threads pay for themselves: one frame of the busiest
// gallery page stepped and drawn offscreen at 1280 x 800 with 1, 2 and 4 bands of rows.
// Wall time is the frame's latency; the process's CPU time (all threads) is what it costs.
#include <benchmark/benchmark.h>

#include <string>

#include "app/gallery/GalleryScenes.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/sdl/Frame.h"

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

}  // namespace
