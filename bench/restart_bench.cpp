// The time a restart costs the player beyond its two fades: the request (the restart count,
// the trophy check, the save) plus the frame that unloads the level and builds it afresh
// and the first frame of the new level. The 0.3 s fade between them is stepped untimed.
// Headless, nothing is drawn and a picture still being decoded on a worker is never waited
// for; drawn, every frame is painted in software at 1280x800, so the restart's figure holds
// the wait for the new level's pictures, as a player's does.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/PrepareGame.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Frame.h"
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
  const bool drawn = state.range(0) != 0;
  SaveTest::TemporaryDataDirectory dir;
  Engine::HeadlessHost host({1280, 800});
  std::unique_ptr<Engine::OffscreenTarget> picture;
  if (drawn) {
    std::string error;
    picture = Engine::OffscreenTarget::Open(1280, 800, error);
    if (!picture) {
      state.SkipWithError(error.c_str());
      return;
    }
    // As a window drawn in software has it.
    Engine::Texture::PremultiplyWhenDecoding(true);
  }
  const auto step = [&] {
    host.Step(FRAME);
    if (picture) {
      Engine::DrawFrame(host.GetRuntime(), picture->GetPainter());
    }
  };
  Engine::Resources::ChooseContentDirectory({});
  PrepareGame(host.GetRuntime());
  Globals::Instance().SetTutorialMask(31);
  Globals::Instance().SetLevelIndexToLoad(LEVEL);
  host.GetRuntime().LoadSceneNow(GAME_SCENE);
  for (float waited = 0.0f; waited < 1.5f; waited += FRAME) {
    step();
  }
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    GameController* before = &Controller();
    const auto requested = Clock::now();
    before->OnGuiRestart();
    const auto request = Clock::now() - requested;
    // The fade out, untimed, up to the frame that loads the level.
    while (Controller().Scene().blackBg->Alpha() < 1.0f - FRAME / GameController::FADE_TIME) {
      step();
    }
    // The frame that reaches black and loads the level at its end, and the level's first.
    const auto loading = Clock::now();
    step();
    step();
    const auto load = Clock::now() - loading;
    if (&Controller() == before && Controller().Mode() == GameController::eMode::LEAVING) {
      state.SkipWithError("the level was not reloaded in the frame the fade ended");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(request + load).count());
    for (float waited = 0.0f; waited < 1.5f; waited += FRAME) {
      step();
    }
  }
  if (drawn) {
    Engine::Texture::PremultiplyWhenDecoding(false);
  }
}
BENCHMARK(BM_RestartLevel)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace
