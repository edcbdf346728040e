/*
 * Plays each one-shot on a free mixer channel, at a level multiplied from the call's volume, the
 * source's and the master sound level. That level is worked out once, at the start, so a later
 * SetVolume affects only later sounds.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/ConfigFields.h"

namespace Engine {

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
  if (!clip || !AudioDevice::Open()) {
    return;
  }
  Mix_Chunk* chunk = clip->Chunk();
  if (chunk == nullptr) {
    return;
  }
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) {
    return;  // every channel is busy: this effect is dropped rather than cutting another
  }
  const float level = std::clamp(volume, 0.0f, 1.0f) * volume_ * Audio::SoundVolume();
  // A channel keeps the volume of its previous sound, so it is set on each play.
  Mix_Volume(channel, static_cast<int>(level * MIX_MAX_VOLUME + 0.5f));
  // The earlier pause reached only channels playing at that time.
  if (AudioDevice::Paused()) {
    Mix_Pause(channel);
  }
}

void AudioSource::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "AudioSource", Object());
  fields.Float("volume", [this](float volume) { SetVolume(volume); });
}

}  // namespace Engine
