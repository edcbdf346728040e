// What every dialog of the game screen shares: the pop-in and pop-out scalings the flow
// shows and hides it with, the moment from which it takes a press, and its controls in
// the order keys walk through them, with the one that goes on and what going back does.
// A dialog's root carries an InputBlocker, so no press on or beside it reaches the board.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class Button;
class Selectable;
}  // namespace Engine

class Dialog : public Engine::Component {
 public:
  // Seconds of a pop-in or a pop-out.
  static constexpr float POP_TIME = 0.3f;
  // The scale a pop-in starts from and a pop-out ends at.
  static constexpr float POP_SMALL = 0.5f;

  // Scale 0.5, shown, then up to 1 with a swell past it (with reduced motion a fade in at
  // full size, screen/dialogs/Pop.h); done runs when it is fully in, from which moment the
  // dialog takes a press.
  void PopIn(std::function<void()> done = {});
  // A swell, then down to 0.5; the dialog no longer takes a press from the start, is hidden
  // at the end, and then done runs.
  void PopOut(std::function<void()> done = {});

  // Whether a press (or Back) acts on the dialog now. Set by the end of its own pop-in; the
  // flow may set it itself when it shows the dialog another way.
  virtual bool ReadyForPress() const { return _readyForPress; }
  void SetReadyForPress(bool ready) { _readyForPress = ready; }

  // Pops and timed behaviour run on real time, through a pause of the game clock.
  bool UnscaledTime() const { return _unscaledTime; }
  void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

  // The controls in the order keys move through them; empty for a dialog that closes on
  // any press.
  virtual std::vector<Engine::Selectable*> Controls() const { return {}; }
  // The control that goes on when the dialog opens; null for a dialog without controls.
  virtual Engine::Selectable* DefaultControl() const { return nullptr; }
  // What its back or close button does (Escape).
  virtual void Back() = 0;

 protected:
  // Finds the dialog's parts once, on first use: a dialog of the scene starts hidden, so
  // the flow may call it before it was ever shown (and woken).
  void Bind() const;
  virtual void OnBind() {}
  void Awake() override { Bind(); }
  float FrameTime() const;
  double Now() const;
  void OnDisable() override;

 private:
  bool _readyForPress = false;
  bool _unscaledTime = false;
  mutable bool _bound = false;
};

// A dialog with buttons, each reported by its name (the names the flow acts on).
class ButtonDialog : public Dialog {
 public:
  Engine::Event<std::string> OnButton;

  std::vector<Engine::Selectable*> Controls() const override;
  Engine::Selectable* DefaultControl() const override;
  void Back() override;
  // Presses the named button as a click would; false when it is not one of the dialog's.
  bool Press(const std::string& name);

 protected:
  // names in key order; defaultName goes on first; backName is what Escape presses.
  ButtonDialog(std::vector<std::string> names, std::string defaultName, std::string backName);
  void OnBind() override;

  std::vector<Engine::Selectable*> _controls;  // extra selectables before the buttons (toggles)

 private:
  std::vector<std::string> _names;
  std::string _defaultName;
  std::string _backName;
  std::vector<Engine::Button*> _buttons;
};

// A dialog that closes on the next press (the pointer, Enter, Space, the gamepad's A) or
// back (Escape, the gamepad's B) once it is ready, and only once.
class ClosableDialog : public Dialog {
 public:
  void Back() override { Close(); }
  bool Closed() const { return _inputLocked; }

 protected:
  void Update() override;
  Engine::Activity UpdateActivity() const override;
  // Raised once, when the dialog closes.
  virtual void RaiseClose() = 0;
  void Close();
  void Rearm() { _inputLocked = false; }

 private:
  bool _inputLocked = false;
};
