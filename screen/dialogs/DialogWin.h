// The win dialog: counts the moves made up from 0 in MOVES_TIME, then pops the earned
// stars in one after the other, and reports when the presentation is over. Its buttons are
// "Levels", "Replay" and "Next" (the one that goes on); going back is "Levels".
#pragma once

#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "screen/dialogs/Dialog.h"

namespace Engine {
class Label;
class SceneObject;
}  // namespace Engine

class DialogWin : public ButtonDialog {
 public:
  static constexpr float MOVES_TIME = 0.5f;
  static constexpr float STAR_POP_TIME = 0.3f;
  // From one star's start to the next; the wait follows the last star too.
  static constexpr float STAR_INTERVAL = 0.35f;
  static constexpr int STARS_COUNT = 3;

  DialogWin();

  void Show(int moves, int movesMin, int stars, std::function<void()> callback);
  bool Running() const { return _running; }

 protected:
  void OnBind() override;
  void Start() override;

 private:
  Engine::Routine Present(int moves, int stars, std::function<void()> callback);

  Engine::Ref<Engine::Label> _moves;
  Engine::Ref<Engine::Label> _movesMin;
  Engine::Ref<Engine::Label> _title;
  std::array<Engine::Ref<Engine::SceneObject>, STARS_COUNT> _stars;
  bool _running = false;
};
