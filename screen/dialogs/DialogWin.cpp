/*
 * Runs the win presentation as a routine. Show binds the parts, fills in the texts that stay fixed
 * and starts Present, which counts the moves up, reveals the stars and then calls the callback.
 * _running is cleared just before that call, so the callback already finds the presentation
 * finished.
 */
#include "screen/dialogs/DialogWin.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "lib/easing/EasingFunctions.h"

namespace {

Engine::Label* LabelAt(Engine::SceneObject& root, const char* path) {
  Engine::SceneObject* child = root.FindChild(path);
  return child != nullptr ? child->GetComponent<Engine::Label>() : nullptr;
}

}  // namespace

DialogWin::DialogWin() : ButtonDialog({"Levels", "Replay", "Next"}, "Next", "Levels") {}

void DialogWin::OnBind() {
  ButtonDialog::OnBind();
  _moves = LabelAt(Object(), "Moves");
  _movesMin = LabelAt(Object(), "MovesMin");
  _title = LabelAt(Object(), "Title");
  for (int i = 0; i < STARS_COUNT; ++i) {
    _stars[static_cast<std::size_t>(i)] = Object().FindChild("Star" + std::to_string(i));
  }
}

void DialogWin::Start() {
  // Stars begin hidden; Present activates the earned ones only.
  for (const auto& star : _stars) {
    if (Engine::SceneObject* image = star.Get()) {
      image->SetActive(false);
    }
  }
}

void DialogWin::Show(int moves, int movesMin, int stars, std::function<void()> callback) {
  Bind();
  _running = true;
  if (Engine::Label* label = _movesMin.Get()) {
    label->SetText(std::to_string(movesMin));
  }
  if (Engine::Label* title = _title.Get()) {
    // Holding stars to 0..3 keeps the text key among four titles and, below, the loop in Present
    // inside _stars: 5 gives "win.title_3".
    title->SetText(Engine::Localization::Text("win.title_" + std::to_string(std::clamp(stars, 0, STARS_COUNT))));
  }
  StartRoutine(Present(moves, std::clamp(stars, 0, STARS_COUNT), std::move(callback)));
}

// The callback is taken by value because the routine goes on after Show has returned.
Engine::Routine DialogWin::Present(int moves, int stars, std::function<void()> callback) {
  float time = 0.0f;
  do {
    // Capping the time makes the last count exact. With 12 moves and frames of 0.2 s, time runs
    // 0.2, 0.4, 0.5 and the label shows 4, 9, 12. The last pass does not wait, so the first star
    // starts in that same frame.
    time = std::min(time + FrameTime(), MOVES_TIME);
    if (Engine::Label* label = _moves.Get()) {
      label->SetText(std::to_string(static_cast<int>(time / MOVES_TIME * static_cast<float>(moves))));
    }
    if (time < MOVES_TIME) {
      co_await Engine::NextFrame{};
    }
  } while (time < MOVES_TIME);

  for (int i = 0; i < stars; ++i) {
    if (Engine::SceneObject* star = _stars[static_cast<std::size_t>(i)].Get()) {
      // Shrunk before it is activated, so it is never shown at full size ahead of its pop.
      star->SetLocalScale({0.0f, 0.0f, 1.0f});
      star->SetActive(true);
      Engine::Tweens::Scale(*star, {1.0f, 1.0f, 1.0f}, STAR_POP_TIME)
          .SetEase(Lib::Easing::EasingFunctions::Pop5)
          .SetUnscaledTime(UnscaledTime());
    }
    // The wait uses the same clock as the tween; on a different one, stars would stall or bunch up
    // when game time is paused.
    if (UnscaledTime()) {
      co_await Engine::WaitForUnscaledSeconds{STAR_INTERVAL};
    } else {
      co_await Engine::WaitForSeconds{STAR_INTERVAL};
    }
  }
  _running = false;
  if (callback) {
    callback();
  }
}
