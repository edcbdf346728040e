// Plays one piece of music at a time, looping or once. The game has one stream of music:
// when a source starts, any other source's music stops. Disabling the source stops it.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class MusicSource : public Component {
 public:
  MusicSource() = default;
  ~MusicSource() override;
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // Changing the clip stops what plays.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float Volume() const { return volume_; }
  void SetVolume(float volume);

  // Starts the clip from its beginning.
  void Play();
  void Stop();
  // True from Play until Stop, until another source takes the music over, or until a clip
  // played once ends. Pausing all sound does not end it.
  bool IsPlaying() const;
  // Starts the clip in the mixer again at position seconds, at its volume, paused if all
  // sound is: the device opened again after a rest or a hidden window.
  void Restart(double position) const;
  // Starts the music this source was asked to play while its clip was still arriving.
  void ResumeArrived();

  // Members: "clip" (a clip name), "loop", "volume".
  void Configure(const nlohmann::json& json);

 protected:
  void OnDisable() override { Stop(); }

 private:
  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = true;
  float volume_ = 1.0f;
  bool playing_ = false;  // as far as this source knows; see IsPlaying
};

}  // namespace Engine
