// The pause dialog: the sound and music toggles, and the buttons "Continue" (the one that
// goes on, and what going back does), "Replay", "Levels" and "Controls" (the page of every
// key and button, over the dialog). A toggle's change copies the
// toggle's new state into the setting and saves it only when that changes the setting, so
// a repeated or late change event never flips a setting by itself; showing the dialog sets
// the toggles from the settings and changes nothing.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "screen/dialogs/Dialog.h"

namespace Engine {
class Toggle;
}

class DialogPause : public ButtonDialog {
 public:
  // What a toggle asks of the game screen: the click (heard only with sound on) and the
  // world's music on or off.
  struct Actions {
    std::function<void()> playClick;
    std::function<void()> playMusic;
    std::function<void()> stopMusic;
  };

  DialogPause();

  void SetActions(Actions actions) { _actions = std::move(actions); }

  void OnToggleSound(bool on);
  void OnToggleMusic(bool on);

  Engine::Toggle* SoundToggle() const {
    Bind();
    return _soundToggle.Get();
  }
  Engine::Toggle* MusicToggle() const {
    Bind();
    return _musicToggle.Get();
  }

 protected:
  void OnBind() override;
  void OnEnable() override;

 private:
  void Click() const;

  Engine::Ref<Engine::Toggle> _soundToggle;
  Engine::Ref<Engine::Toggle> _musicToggle;
  bool _blockToggle = false;
  Actions _actions;
};
