// How often the software painter shrinks a picture again once a screen is showing: the real
// menu, and level 61 (the sea world at night) at rest and while its pieces move, stepped and
// drawn offscreen at 1280 x 800 for 20 s of game time after a first second in which the
// copies the screen needs are made. "shrinks" counts the copies made in those 20 s: pictures
// whose drawn size keeps changing (a bounce, a breathing face) must not add to it frame by
// frame, and "made_again_within_1s" counts copies made again within a second of being made
// before, which should be none. Reads the built content folder.
//   build/release/bench/bench_picture_copies_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/PrepareGame.h"
#include "core/Move.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/Shrinking.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Frame.h"
#include "engine/text/Localization.h"
#include "field/GameField.h"
#include "menus/MenuScene.h"
#include "progress/Globals.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "tests/progress/DataDirectory.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FIRST_SECOND = 60;
constexpr int MEASURED_FRAMES = 20 * 60;
constexpr int LEVEL = 61;

enum Screen { MENU, LEVEL_AT_REST, LEVEL_PLAYED };

class Showing {
 public:
  explicit Showing(Screen screen) : screen_(screen) {
    Engine::Resources::ChooseContentDirectory({});
    Engine::Localization::SetLanguage("en");
    PrepareGame(host_.GetRuntime());
    // A tutorial page would cover the board.
    Globals::Instance().SetTutorialMask((1 << GameController::TUTORIAL_PAGES) - 1);
    std::string error;
    target_ = Engine::OffscreenTarget::Open(1280, 800, error);
    if (screen == MENU) {
      host_.GetRuntime().LoadSceneNow(MENU_SCENE);
    } else {
      OpenLevel();
    }
  }

  bool Ready() const { return target_ != nullptr; }

  void Frame() {
    if (screen_ == LEVEL_PLAYED) {
      PlayOn();
    }
    host_.Step(FRAME);
    Engine::DrawFrame(host_.GetRuntime(), target_->GetPainter());
  }

 private:
  GameController& Controller() const { return *Engine::FindAll<GameController>().front(); }

  void OpenLevel() {
    Globals::Instance().SetLevelIndexToLoad(LEVEL);
    host_.GetRuntime().LoadSceneNow(GAME_SCENE);
    host_.Step(FRAME);
    moves_.clear();
    const std::vector<int>& solution = Controller().LevelSolution();
    // All but the last, which would win and leave the board.
    for (std::size_t i = 0; i + 1 < solution.size(); ++i) {
      moves_.push_back(static_cast<eMove>(solution[i]));
    }
    next_ = 0;
  }

  // Presses the next move whenever the board takes one; the level starts again when the
  // moves run out.
  void PlayOn() {
    if (Controller().Field().State() != eFieldState::IDLE || Controller().InputBlocked()) {
      return;
    }
    if (next_ == moves_.size()) {
      OpenLevel();
      return;
    }
    constexpr Engine::Key KEYS[] = {Engine::Key::Right, Engine::Key::Up, Engine::Key::Left, Engine::Key::Down};
    const Engine::Key key = KEYS[static_cast<int>(moves_[next_++])];
    host_.PressKey(key);
    host_.Step(FRAME);
    host_.ReleaseKey(key);
  }

  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_{{1280, 800}};
  std::unique_ptr<Engine::OffscreenTarget> target_;
  Screen screen_;
  std::vector<eMove> moves_;
  std::size_t next_ = 0;
};

void BM_ShrinksWhileShowing(benchmark::State& state) {
  Showing showing(static_cast<Screen>(state.range(0)));
  if (!showing.Ready()) {
    state.SkipWithError("no offscreen picture");
    return;
  }
  for (int frame = 0; frame < FIRST_SECOND; ++frame) {
    showing.Frame();
  }
  const std::uint64_t before = Engine::ShrinksMade();
  const std::uint64_t madeAgainBefore = Engine::ScaledCopies::MadeAgainWithinASecond();
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
      showing.Frame();
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["shrinks"] = static_cast<double>(Engine::ShrinksMade() - before);
  state.counters["made_again_within_1s"] =
      static_cast<double>(Engine::ScaledCopies::MadeAgainWithinASecond() - madeAgainBefore);
  state.counters["ms_per_frame"] = 1000.0 * seconds / (static_cast<double>(state.iterations()) * MEASURED_FRAMES);
  const char* names[] = {"menu", "level 61 at rest", "level 61 played"};
  state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_ShrinksWhileShowing)
    ->Arg(MENU)
    ->Arg(LEVEL_AT_REST)
    ->Arg(LEVEL_PLAYED)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
