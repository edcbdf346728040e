// The CPU time of one frame of the game screen, headless: the real scene on the busiest
// board (the most sprites among its pieces and decorations) of all 63 levels, and of the
// town's 21, whose houses keep the item emitter busy with smoke and lights; with its sky,
// its world's scenery and every emitter running; at rest and during a move.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/PrepareGame.h"
#include "core/Move.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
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
  GameScreen(int firstLevel, int endLevel) {
    Engine::Resources::ChooseContentDirectory({});
    PrepareGame(host_.GetRuntime());
    // A tutorial page would hold the board until it is put away.
    Globals::Instance().SetTutorialMask((1 << GameController::TUTORIAL_PAGES) - 1);
    level_ = BusiestLevel(firstLevel, endLevel);
  }

  // Why the game screen cannot be measured (no content, no board), or empty.
  std::string Problem() const {
    if (sprites_ > 0) {
      return {};
    }
    const auto errors = host_.LogTexts(Engine::LogLevel::Error);
    return errors.empty() ? std::string("no level shows a board") : errors.front();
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
  int BusiestLevel(int firstLevel, int endLevel) {
    int busiest = firstLevel;
    for (int level = firstLevel; level < endLevel; ++level) {
      level_ = level;
      Open();
      const std::size_t sprites =
          Controller().GetLayers().Items()->GetComponentsInChildren<Engine::SpriteRenderer>(true).size();
      if (sprites > sprites_) {
        sprites_ = sprites;
        busiest = level;
      }
    }
    return busiest;
  }

  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
  int level_ = 0;
  std::size_t sprites_ = 0;
};

// The levels searched for the busiest board: all of them, or the town's.
void LevelRanges(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({0, Globals::LEVELS_COUNT});
  benchmark->Args({GameController::LEVELS_PER_WORLD, 2 * GameController::LEVELS_PER_WORLD});
}

void BM_GameFrameAtRest(benchmark::State& state) {
  GameScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (const std::string problem = screen.Problem(); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  screen.Open();
  for (auto _ : state) {
    screen.Host().Step(FRAME);
  }
  state.SetLabel("level " + std::to_string(Globals::Instance().LevelIndexToLoad()));
}
BENCHMARK(BM_GameFrameAtRest)->Apply(LevelRanges)->Unit(benchmark::kMicrosecond);

// Only the frames in which the pieces travel are timed; the key presses, the pauses between
// moves and the reloads of the board are not. They cost some hundred times a timed frame, so
// the count of frames is fixed instead of grown until the timed ones add up.
void BM_GameFrameDuringMove(benchmark::State& state) {
  GameScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (const std::string problem = screen.Problem(); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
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
BENCHMARK(BM_GameFrameDuringMove)
    ->Apply(LevelRanges)
    ->UseManualTime()
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
