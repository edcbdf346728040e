/*
 * Drives the mixer's single music stream on behalf of whichever source AudioDevice names as owner.
 * Play claims ownership before opening the device, and Stop halts the stream only if this source
 * still holds it, so a source that lost the music can't silence its successor. playing_ records
 * the request, and IsPlaying checks it against the owner and the mixer.
 */
#include "engine/audio/MusicSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/ConfigFields.h"

namespace Engine {

MusicSource::~MusicSource() {
  // AudioDevice keeps a raw pointer to the owner, which must be cleared before this object is
  // gone.
  if (AudioDevice::MusicOwner() == this) {
    Stop();
  }
}

void MusicSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Stopping comes before the assignment, which may drop the last reference to the old clip and
  // free the stream being played.
  if (clip != clip_) {
    Stop();
  }
  clip_ = std::move(clip);
}

void MusicSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioDevice::MusicOwner() == this && AudioDevice::IsOpen()) {
    Mix_VolumeMusic(static_cast<int>(volume_ * Audio::MusicVolume() * MIX_MAX_VOLUME + 0.5f));
  }
}

void MusicSource::Play() {
  Stop();
  if (!clip_) {
    return;
  }
  // Without a device the source still "plays", so the game's logic runs as with sound.
  AudioDevice::SetMusicOwner(this);
  playing_ = true;
  if (!AudioDevice::Open()) {
    return;
  }
  _Mix_Music* music = clip_->Music();
  if (music == nullptr && clip_->Arriving()) {
    // Plays as soon as it is in (Audio::ContentArrived); until then, as if it played.
    return;
  }
  // The loop count is -1 for endless and 1 for a single pass. On failure ownership is given up
  // again, so IsPlaying turns false.
  if (music == nullptr || Mix_PlayMusic(music, loop_ ? -1 : 1) != 0) {
    playing_ = false;
    AudioDevice::SetMusicOwner(nullptr);
    return;
  }
  Mix_VolumeMusic(static_cast<int>(volume_ * Audio::MusicVolume() * MIX_MAX_VOLUME + 0.5f));
  if (AudioDevice::Paused()) {
    Mix_PauseMusic();
  }
}

void MusicSource::Restart(double position) const {
  _Mix_Music* music = clip_ ? clip_->Music() : nullptr;
  if (music == nullptr || Mix_PlayMusic(music, loop_ ? -1 : 1) != 0) {
    return;
  }
  // The position applies to the music already playing, so it is set after Mix_PlayMusic.
  if (position > 0.0) {
    Mix_SetMusicPosition(position);
  }
  Mix_VolumeMusic(static_cast<int>(volume_ * Audio::MusicVolume() * MIX_MAX_VOLUME + 0.5f));
  if (AudioDevice::Paused()) {
    Mix_PauseMusic();
  }
}

void MusicSource::Stop() {
  if (AudioDevice::MusicOwner() == this) {
    if (AudioDevice::IsOpen()) {
      Mix_HaltMusic();
    }
    AudioDevice::SetMusicOwner(nullptr);
  }
  playing_ = false;
}

bool MusicSource::IsPlaying() const {
  if (!playing_ || AudioDevice::MusicOwner() != this) {
    return false;
  }
  // A closed device or an arriving clip counts as playing; otherwise the mixer decides, which is
  // how the end of an unlooped clip shows.
  return !AudioDevice::IsOpen() || Mix_PlayingMusic() != 0 || (clip_ && clip_->Arriving());
}

void MusicSource::ResumeArrived() {
  if (playing_ && AudioDevice::MusicOwner() == this && AudioDevice::IsOpen() && Mix_PlayingMusic() == 0 && clip_ &&
      !clip_->Arriving()) {
    Play();
  }
}

void MusicSource::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "MusicSource", Object());
  fields.String("clip", [this](const std::string& name) { SetClip(Audio::Clip(name)); });
  fields.Bool("loop", [this](bool loop) { SetLoop(loop); });
  fields.Float("volume", [this](float volume) { SetVolume(volume); });
}

}  // namespace Engine
