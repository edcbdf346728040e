/*
 * Gives dialogs their pop animations, lazy binding and the rule for when a press counts. PopIn and
 * PopOut drive _readyForPress, which is true only between the end of a pop-in and the next pop or
 * disabling. ButtonDialog reports its buttons by name through OnButton, while ClosableDialog
 * closes on a press once it is ready.
 */
#include "screen/dialogs/Dialog.h"

#include <algorithm>
#include <utility>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "screen/dialogs/Pop.h"

void Dialog::PopIn(std::function<void()> done) {
  // A pop-out still running would otherwise deactivate the object on completing, just after it was
  // shown again.
  Engine::Tweens::KillAllOf(Object(), false);
  Bind();
  _readyForPress = false;
  Object().SetActive(true);
  Pop::In(Object(), POP_SMALL, POP_TIME)
      .SetUnscaledTime(_unscaledTime)
      .OnComplete([this, done = std::move(done)] {
        // Set before the callback, which may therefore rely on the dialog taking presses.
        _readyForPress = true;
        if (done) {
          done();
        }
      });
}

void Dialog::PopOut(std::function<void()> done) {
  Engine::Tweens::KillAllOf(Object(), false);
  _readyForPress = false;
  Pop::Out(Object(), POP_SMALL, POP_TIME)
      .SetUnscaledTime(_unscaledTime)
      .OnComplete([this, done = std::move(done)] {
        Object().SetActive(false);
        if (done) {
          done();
        }
      });
}

float Dialog::FrameTime() const { return _unscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime(); }

double Dialog::Now() const { return _unscaledTime ? Engine::Time::UnscaledTime() : Engine::Time::GameTime(); }

void Dialog::OnDisable() { _readyForPress = false; }

void Dialog::Bind() const {
  if (_bound) {
    return;
  }
  // Set before OnBind, so a call back into Bind from there returns at once. The const_cast lets
  // const queries such as Controls be the first to bind.
  _bound = true;
  const_cast<Dialog*>(this)->OnBind();
}

ButtonDialog::ButtonDialog(std::vector<std::string> names, std::string defaultName, std::string backName)
    : _names(std::move(names)), _defaultName(std::move(defaultName)), _backName(std::move(backName)) {}

void ButtonDialog::OnBind() {
  for (const std::string& name : _names) {
    Engine::SceneObject* child = Object().FindChild(name);
    Engine::Button* button = child != nullptr ? child->GetComponent<Engine::Button>() : nullptr;
    // A missing button is stored as null to keep _buttons in step with _names; DefaultControl uses
    // an index found in one to read the other.
    _buttons.push_back(button);
    if (button != nullptr) {
      // Keys start on the button that goes on.
      button->SetDefaultFocus(name == _defaultName);
      button->OnClick.Add(*this, [this, name] { OnButton.Invoke(name); });
    }
  }
}

std::vector<Engine::Selectable*> ButtonDialog::Controls() const {
  Bind();
  std::vector<Engine::Selectable*> controls = _controls;
  for (Engine::Button* button : _buttons) {
    if (button != nullptr) {
      controls.push_back(button);
    }
  }
  return controls;
}

Engine::Selectable* ButtonDialog::DefaultControl() const {
  Bind();
  const auto at = std::find(_names.begin(), _names.end(), _defaultName);
  return at == _names.end() ? nullptr : _buttons[static_cast<std::size_t>(at - _names.begin())];
}

void ButtonDialog::Back() { Press(_backName); }

// Raises the event by name without going through the button, so it works for a listed name whose
// button is missing. A name not in the list does nothing and returns false.
bool ButtonDialog::Press(const std::string& name) {
  const auto at = std::find(_names.begin(), _names.end(), name);
  if (at == _names.end()) {
    return false;
  }
  OnButton.Invoke(name);
  return true;
}

void ClosableDialog::Update() {
  using Engine::Input::KeyDown;
  using Engine::Key;
  using Engine::GamepadButton;
  using Engine::Input::GamepadDown;
  if (Engine::Input::PointerDown() || KeyDown(Key::Escape) || KeyDown(Key::Enter) || KeyDown(Key::Space) ||
      GamepadDown(GamepadButton::A) || GamepadDown(GamepadButton::B)) {
    Close();
  }
}

Engine::Activity ClosableDialog::UpdateActivity() const { return Engine::Activity::Resting(); }

void ClosableDialog::Close() {
  if (_inputLocked || !ReadyForPress()) {
    return;
  }
  // Locked before the close is raised, so a second call while the dialog pops out does not raise
  // it again.
  _inputLocked = true;
  // The press that closes it is spent: the dialog under it must not act on it too.
  Engine::Input::ConsumePresses();
  RaiseClose();
}
