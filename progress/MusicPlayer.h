// The one music track of the whole run: a service made from the template "Music Player"
// (a music source and this component) that lives across scenes, so a track the next
// screen also wants goes on without a break. It plays only while the music setting is on.
// It sits with the settings it honours, below the game screen and the menus, which both
// ask it for their music.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "lib/Singleton.h"

namespace Engine {
class MusicSource;
}

class MusicPlayer : public Lib::Singleton::Singleton<MusicPlayer> {
 public:
  static constexpr Lib::Singleton::PrefabAttribute PREFAB{"Music Player"};

  // Starts music from its beginning, looping or not, unless the music setting is off, or
  // music already plays and reset is false (then the track goes on uninterrupted).
  void PlayMusic(std::shared_ptr<const Engine::AudioClip> music, bool loop, bool reset);
  // Stops the music if it plays.
  void StopMusic();

  bool IsPlaying() const;
  std::shared_ptr<const Engine::AudioClip> Clip() const;

  // Members: "persistent".
  void Configure(const nlohmann::json& json);

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::MusicSource> _musicSource;
};
