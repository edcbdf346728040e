/*
 * Keeps the pause dialog's two toggles and the saved settings in step, in both directions.
 * Enabling the dialog copies the settings into the toggles; a change event from a toggle copies
 * its state back into the settings, clicks and saves. The toggles are looked up in OnBind, and one
 * that is not found is passed over.
 */
#include "screen/dialogs/DialogPause.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "progress/Globals.h"
#include "progress/MusicPlayer.h"

namespace {

Engine::Toggle* ToggleAt(Engine::SceneObject& root, const char* path) {
  Engine::SceneObject* child = root.FindChild(path);
  return child != nullptr ? child->GetComponent<Engine::Toggle>() : nullptr;
}

}  // namespace

DialogPause::DialogPause() : ButtonDialog({"Continue", "Replay", "Levels", "Controls"}, "Continue", "Continue") {
  // The game is paused under it.
  SetUnscaledTime(true);
  // A default for a dialog nobody gave actions to. SetActions replaces the whole struct, so its
  // caller has to supply stopMusic again.
  _actions.stopMusic = [] { MusicPlayer::Instance().StopMusic(); };
}

void DialogPause::OnBind() {
  ButtonDialog::OnBind();
  _soundToggle = ToggleAt(Object(), "Sound");
  _musicToggle = ToggleAt(Object(), "Music");
  if (Engine::Toggle* sound = _soundToggle.Get()) {
    sound->OnValueChanged.Add(this, &DialogPause::OnToggleSound);
    _controls.push_back(sound);
  }
  if (Engine::Toggle* music = _musicToggle.Get()) {
    music->OnValueChanged.Add(this, &DialogPause::OnToggleMusic);
    _controls.push_back(music);
  }
}

void DialogPause::OnEnable() {
  Bind();
  // While this is set both handlers return at once, so a change event raised by SetIsOn neither
  // clicks nor saves.
  _blockToggle = true;
  const Globals& globals = Globals::Instance();
  if (Engine::Toggle* sound = _soundToggle.Get()) {
    sound->SetIsOn(globals.SoundOn());
  }
  if (Engine::Toggle* music = _musicToggle.Get()) {
    music->SetIsOn(globals.MusicOn());
  }
  _blockToggle = false;
}

void DialogPause::OnToggleSound(bool on) {
  Globals& globals = Globals::Instance();
  if (_blockToggle || globals.SoundOn() == on) {
    return;
  }
  // The setting changes before the click, which is heard only with sound on: switching on is
  // heard, switching off is silent.
  globals.SetSoundOn(on);
  Click();
  globals.Save();
}

void DialogPause::OnToggleMusic(bool on) {
  Globals& globals = Globals::Instance();
  if (_blockToggle || globals.MusicOn() == on) {
    return;
  }
  globals.SetMusicOn(on);
  const auto& music = on ? _actions.playMusic : _actions.stopMusic;
  if (music) {
    music();
  }
  Click();
  globals.Save();
}

void DialogPause::Click() const {
  if (_actions.playClick) {
    _actions.playClick();
  }
}
