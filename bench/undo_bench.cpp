// The undo on the game screen, headless, on the level with the most pieces: putting a
// position back (every piece made anew on its tile), and the whole frame that holds the
// undo, with the old pieces destroyed at its end and the scene updated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/PrepareGame.h"
#include "core/BoardConstants.h"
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

// Counts from the level record alone, so levels can be compared without loading each one's scene.
int PieceCount(const LevelRecord& level) {
  int pieces = 0;
  for (int r = 0; r < level.dimy; ++r) {
    for (int c = 0; c < level.dimx; ++c) {
      pieces += (level.FirstNumber(c, r) & BoardConstants::MASK_ITEM) != 0 ? 1 : 0;
    }
  }
  return pieces;
}

class GameScreen {
 public:
  GameScreen() {
    Engine::Resources::ChooseContentDirectory({});
    PrepareGame(host_.GetRuntime());
    int most = -1;
    for (int index = 0; index < Globals::LEVELS_COUNT; ++index) {
      const LevelRecord* level = Globals::Instance().LevelJSON(index);
      if (level != nullptr && PieceCount(*level) > most) {
        most = PieceCount(*level);
        level_ = index;
      }
    }
    pieces_ = most;
    // A tutorial page would hold the board until it is put away.
    Globals::Instance().SetTutorialMask((1 << GameController::TUTORIAL_PAGES) - 1);
    Globals::Instance().SetLevelIndexToLoad(level_);
    host_.GetRuntime().LoadSceneNow(GAME_SCENE);
    // Ten seconds of game time are far more than any level's entrance.
    constexpr int MOST_FRAMES = 600;
    host_.Step(FRAME);  // the field is made in the first frame
    for (int frame = 1; frame < MOST_FRAMES && !AtRest(); ++frame) {
      host_.Step(FRAME);
    }
  }

  bool AtRest() const { return Field().State() == eFieldState::IDLE && !Controller().InputBlocked(); }

  // Looked up afresh on each call rather than kept; front() needs a controller to exist, so call
  // it only once the scene is loaded.
  GameController& Controller() const { return *Engine::FindAll<GameController>().front(); }
  GameField& Field() const { return Controller().Field(); }
  Engine::HeadlessHost& Host() { return host_; }
  std::string Label() const { return "level " + std::to_string(level_) + ", " + std::to_string(pieces_) + " pieces"; }

 private:
  // Declared before the host, so the directory is set up first and outlives it, as members are
  // destroyed in reverse order.
  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
  int level_ = 0;
  int pieces_ = 0;
};

void BM_UndoRestore(benchmark::State& state) {
  GameScreen screen;
  if (!screen.AtRest()) {
    state.SkipWithError("the level never came to rest");
    return;
  }
  const FieldSnapshot start = screen.Field().Snapshot();
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    screen.Field().Restore(start);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    screen.Host().Step(FRAME);
  }
  state.SetLabel(screen.Label());
}
BENCHMARK(BM_UndoRestore)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_UndoFrame(benchmark::State& state) {
  GameScreen screen;
  if (!screen.AtRest()) {
    state.SkipWithError("the level never came to rest");
    return;
  }
  const FieldSnapshot start = screen.Field().Snapshot();
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    screen.Field().Restore(start);
    screen.Host().Step(FRAME);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  state.SetLabel(screen.Label());
}
BENCHMARK(BM_UndoFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FrameAtRestForComparison(benchmark::State& state) {
  GameScreen screen;
  if (!screen.AtRest()) {
    state.SkipWithError("the level never came to rest");
    return;
  }
  for (auto _ : state) {
    screen.Host().Step(FRAME);
  }
  state.SetLabel(screen.Label());
}
BENCHMARK(BM_FrameAtRestForComparison)->Unit(benchmark::kMicrosecond);

}  // namespace
