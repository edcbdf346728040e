// The CPU time of one frame of the game screen, headless: the real scene on the busiest
// board of the 63 (the most sprites among its pieces and decorations), with its sky, its
// world's scenery and every emitter running; at rest and during a move.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/GameComponents.h"
#include "app/Scenes.h"
#include "core/Move.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "field/GameField.h"
#include "field/Layers.h"
#include "progress/Globals.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "tests/progress/DataDirectory.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class GameScreen {
 public:
  GameScreen() {
    Engine::Resources::ChooseContentDirectory({});
    RegisterGameComponents();
    Engine::Prefabs::RegisterAll();
    RegisterScenes(host_.GetRuntime());
    level_ = BusiestLevel();
  }

  // Opens the busiest level and waits until it takes a move.
  void Open() {
    Globals::Instance().SetLevelIndexToLoad(level_);
    host_.GetRuntime().LoadSceneNow(GAME_SCENE);
    host_.Step(FRAME);
    while (!Idle()) {
      host_.Step(FRAME);
    }
  }

  GameController& Controller() const { return *Engine::FindAll<GameController>().front(); }
  bool Idle() const { return Controller().Field().State() == eFieldState::IDLE && !Controller().InputBlocked(); }
  bool Moving() const { return Controller().Field().State() == eFieldState::MOVING; }
  Engine::HeadlessHost& Host() { return host_; }

  // The solution's moves but its last, which would win and leave the board.
  std::vector<eMove> MovesShortOfTheWin() const {
    std::vector<eMove> moves;
    const std::vector<int>& solution = Controller().LevelSolution();
    for (std::size_t i = 0; i + 1 < solution.size(); ++i) {
      moves.push_back(static_cast<eMove>(solution[i]));
    }
    return moves;
  }

  void Press(eMove move) {
    constexpr Engine::Key KEYS[] = {Engine::Key::Right, Engine::Key::Up, Engine::Key::Left, Engine::Key::Down};
    host_.PressKey(KEYS[static_cast<int>(move)]);
    host_.Step(FRAME);
    host_.ReleaseKey(KEYS[static_cast<int>(move)]);
  }

 private:
  int BusiestLevel() {
    int busiest = 0;
    std::size_t most = 0;
    for (int level = 0; level < Globals::LEVELS_COUNT; ++level) {
      level_ = level;
      Open();
      const std::size_t sprites =
          Controller().GetLayers().Items()->GetComponentsInChildren<Engine::SpriteRenderer>(true).size();
      if (sprites > most) {
        most = sprites;
        busiest = level;
      }
    }
    return busiest;
  }

  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
  int level_ = 0;
};

void BM_GameFrameAtRest(benchmark::State& state) {
  GameScreen screen;
  screen.Open();
  for (auto _ : state) {
    screen.Host().Step(FRAME);
  }
  state.SetLabel("level " + std::to_string(Globals::Instance().LevelIndexToLoad()));
}
BENCHMARK(BM_GameFrameAtRest)->Unit(benchmark::kMicrosecond);

// Only the frames in which the pieces travel are timed; the key presses, the pauses between
// moves and the reloads of the board are not.
void BM_GameFrameDuringMove(benchmark::State& state) {
  GameScreen screen;
  screen.Open();
  const std::vector<eMove> moves = screen.MovesShortOfTheWin();
  if (moves.empty()) {
    state.SkipWithError("the busiest level is won in one move");
    return;
  }
  std::size_t next = 0;
  for (auto _ : state) {
    while (!screen.Moving()) {
      if (next == moves.size()) {
        screen.Open();
        next = 0;
      }
      if (screen.Idle()) {
        screen.Press(moves[next++]);
      } else {
        screen.Host().Step(FRAME);
      }
    }
    const auto start = std::chrono::steady_clock::now();
    screen.Host().Step(FRAME);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetLabel("level " + std::to_string(Globals::Instance().LevelIndexToLoad()));
}
BENCHMARK(BM_GameFrameDuringMove)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
