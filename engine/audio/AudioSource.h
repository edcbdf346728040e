// Plays sound effects from its object. One-shots overlap: each plays to its end on its own
// channel, whatever else plays.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource : public Component {
 public:
  // volume: 0..1, times the source's own volume.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f);

  float Volume() const { return volume_; }
  void SetVolume(float volume);

  // Members: "volume".
  void Configure(const nlohmann::json& json);

 private:
  float volume_ = 1.0f;
};

}  // namespace Engine
