/*
 * Plays one track at a time through a music source on its own object, found or added on waking.
 * Each request checks the music setting and what is playing before it touches the source.
 */
#include "progress/MusicPlayer.h"

#include <nlohmann/json.hpp>

#include "engine/audio/MusicSource.h"
#include "engine/render/ConfigFields.h"
#include "progress/Globals.h"

void MusicPlayer::Configure(const nlohmann::json& json) {
  Engine::ConfigFields fields(json, "MusicPlayer", Object());
  fields.Bool("persistent", [this](bool persistent) { Persistent = persistent; });
}

void MusicPlayer::Awake() {
  Singleton<MusicPlayer>::Awake();
  // The base Awake may have destroyed this object, which then must not set up a source.
  if (IsDestroyed()) {
    return;
  }
  _musicSource = Object().GetComponent<Engine::MusicSource>();
  if (!_musicSource) {
    _musicSource = &Object().AddComponent<Engine::MusicSource>();
  }
}

void MusicPlayer::PlayMusic(std::shared_ptr<const Engine::AudioClip> music, bool loop, bool reset) {
  Engine::MusicSource* source = _musicSource.Get();
  if (source == nullptr || !Globals::Instance().MusicOn()) {
    return;
  }
  // Only the same clip goes on undisturbed: a different one replaces the track even when reset is
  // false.
  if (source->IsPlaying() && source->Clip() == music && !reset) {
    return;
  }
  if (source->IsPlaying()) {
    source->Stop();
  }
  source->SetClip(std::move(music));
  source->SetLoop(loop);
  source->Play();
}

void MusicPlayer::StopMusic() {
  // The reference is checked first, so stopping before a source exists does nothing.
  if (Engine::MusicSource* source = _musicSource.Get(); source != nullptr && source->IsPlaying()) {
    source->Stop();
  }
}

bool MusicPlayer::IsPlaying() const { return _musicSource && _musicSource.Get()->IsPlaying(); }

std::shared_ptr<const Engine::AudioClip> MusicPlayer::Clip() const {
  return _musicSource ? _musicSource.Get()->Clip() : nullptr;
}
