// The page that shows every control of the game: the keys, the gamepad's buttons and the
// touches, each with its picture. The info panel of the menu and the pause dialog open it
// over themselves; its Back button, Escape or the gamepad's B close it, and the focus goes
// back to the button that opened it. It is a modal layer, so nothing under it takes a press.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class ControlsPage : public Engine::Component {
 public:
  static constexpr const char* PREFAB = "Controls Page";
  // Seconds of its pop (or, with reduced motion, its fade) in and out.
  static constexpr float POP_TIME = 0.3f;
  static constexpr float POP_SMALL = 0.5f;

  // Raised when it has closed.
  Engine::Event<> OnClosed;

  void Open();
  void Close();
  // Shown, from the start of its pop-in to the end of its pop-out.
  bool Shown() const;

 protected:
  void Awake() override { Bind(); }

 private:
  void Bind();

  bool _bound = false;
  bool _closing = false;
};
