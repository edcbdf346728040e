// The sandbox with a crowd of 500 sprites (half of them spinning) and 20 labels:
//   BM_SandboxFrameOffscreen  one frame stepped and drawn offscreen at 1280 x 800 (its
//                             "fps" counter is frames per second of that work), with the
//                             software painter on 1 thread and on 4 (the argument);
//   BM_SandboxEngineWork      one frame of the engine's own work in the headless host,
//                             without drawing: updates, tweens, routines, the sprites'
//                             draw order and the user interface's walk.
// Reads the built content folder (found beside the build's executables).
#include <benchmark/benchmark.h>

#include <string>

#include "app/sandbox/SandboxScene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/sdl/Frame.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace {

constexpr int SPRITES = 500;
constexpr int LABELS = 20;

void BuildCrowdedSandbox(Engine::HeadlessHost& host) {
  Engine::Localization::SetLanguage("en");
  host.BuildScene(SANDBOX_SCENE, [] {
    BuildSandbox();
    AddSandboxCrowd(SPRITES, LABELS);
  });
}

void BM_SandboxFrameOffscreen(benchmark::State& state) {
  Engine::HeadlessHost host({1280, 800});
  BuildCrowdedSandbox(host);
  std::string error;
  auto target = Engine::OffscreenTarget::Open(1280, 800, error, static_cast<int>(state.range(0)));
  if (!target) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int warmUp = 0; warmUp < 3; ++warmUp) {
    host.Step();
    Engine::DrawFrame(host.GetRuntime(), target->GetPainter());
  }
  for (auto _ : state) {
    host.Step(1.0f / 60.0f);
    Engine::DrawFrame(host.GetRuntime(), target->GetPainter());
    benchmark::DoNotOptimize(target->GetPainter().QuadCount());
  }
  // Every benchmark here gives the same counters, as the CSV output wants; what was drawn
  // goes in the label.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(target->GetPainter().QuadCount()) + " quads");
}
BENCHMARK(BM_SandboxFrameOffscreen)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SandboxEngineWork(benchmark::State& state) {
  Engine::HeadlessHost host({1280, 800});
  BuildCrowdedSandbox(host);
  host.Step();
  std::size_t drawn = 0;
  for (auto _ : state) {
    host.Step(1.0f / 60.0f);
    drawn = Engine::RenderersInDrawOrder(host.GetRuntime()).size();
    for (const Engine::Canvas* canvas : Engine::Canvas::InDrawOrder()) {
      Engine::WalkCanvas(*canvas, [&drawn](Engine::SceneObject&, const Engine::UiPlace&) {
        ++drawn;
        return true;
      });
    }
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(drawn) + " items");
}
BENCHMARK(BM_SandboxEngineWork)->Unit(benchmark::kMicrosecond);

}  // namespace
