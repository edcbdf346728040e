// The game screen's CPU per frame during the win sequence: from the field's report of the
// win through the overlay's fade, the win dialog's pop-in, the count-up and the stars, to
// the first trophy's pop-up, on a level of each world.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/PrepareGame.h"
#include "core/Move.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "field/GameField.h"
#include "progress/Globals.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "tests/progress/DataDirectory.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

GameController& Controller() { return *Engine::FindAll<GameController>().front(); }

Engine::Key KeyOf(int move) {
  constexpr Engine::Key KEYS[] = {Engine::Key::Right, Engine::Key::Up, Engine::Key::Left, Engine::Key::Down};
  return KEYS[move];
}

void BM_WinSequenceFrame(benchmark::State& state) {
  SaveTest::TemporaryDataDirectory dir;
  Engine::HeadlessHost host;
  Engine::Resources::ChooseContentDirectory({});
  PrepareGame(host.GetRuntime());
  Globals::Instance().SetTutorialMask(31);
  const int level = static_cast<int>(state.range(0));
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    Globals::Instance().SetLevelIndexToLoad(level);
    host.GetRuntime().LoadSceneNow(GAME_SCENE);
    host.Step(FRAME);
    const std::vector<int> solution = Controller().LevelSolution();
    for (const int move : solution) {
      while (Controller().Field().State() != eFieldState::IDLE || Controller().InputBlocked()) {
        host.Step(FRAME);
      }
      host.PressKey(KeyOf(move));
      host.Step(FRAME);
      host.ReleaseKey(KeyOf(move));
    }
    while (Controller().Mode() != GameController::eMode::WON) {
      host.Step(FRAME);
    }
    int frames = 0;
    const auto start = Clock::now();
    while (Controller().Mode() == GameController::eMode::WON && frames < 600) {
      host.Step(FRAME);
      ++frames;
    }
    const auto spent = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(spent / frames);
    state.counters["frames"] = frames;
  }
}
BENCHMARK(BM_WinSequenceFrame)->Arg(1)->Arg(30)->Arg(50)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace
