// The time a restart costs the player beyond its two fades: the request (the restart count,
// the trophy check, the save) plus the frame that unloads the level and builds it afresh
// and the first frame of the new level. The 0.3 s fade between them is stepped untimed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/PrepareGame.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "progress/Globals.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "tests/progress/DataDirectory.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int LEVEL = 30;

GameController& Controller() { return *Engine::FindAll<GameController>().front(); }

void BM_RestartLevel(benchmark::State& state) {
  SaveTest::TemporaryDataDirectory dir;
  Engine::HeadlessHost host;
  Engine::Resources::ChooseContentDirectory({});
  PrepareGame(host.GetRuntime());
  Globals::Instance().SetTutorialMask(31);
  Globals::Instance().SetLevelIndexToLoad(LEVEL);
  host.GetRuntime().LoadSceneNow(GAME_SCENE);
  host.StepSeconds(1.5f, FRAME);
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    GameController* before = &Controller();
    const auto requested = Clock::now();
    before->OnGuiRestart();
    const auto request = Clock::now() - requested;
    // The fade out, untimed, up to the frame that loads the level.
    while (Controller().Scene().blackBg->Alpha() < 1.0f - FRAME / GameController::FADE_TIME) {
      host.Step(FRAME);
    }
    // The frame that reaches black and loads the level at its end, and the level's first.
    const auto loading = Clock::now();
    host.Step(FRAME);
    host.Step(FRAME);
    const auto load = Clock::now() - loading;
    if (&Controller() == before && Controller().Mode() == GameController::eMode::LEAVING) {
      state.SkipWithError("the level was not reloaded in the frame the fade ended");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(request + load).count());
    host.StepSeconds(1.5f, FRAME);
  }
}
BENCHMARK(BM_RestartLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
