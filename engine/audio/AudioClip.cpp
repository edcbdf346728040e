/*
 * Loads a clip's file on demand in two independent forms, a decoded chunk and a music stream, each
 * cached with its own failure flag and freed with the clip.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <system_error>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::filesystem::path path) : name_(std::move(name)), path_(std::move(path)) {}

AudioClip::~AudioClip() {
  if (chunk_ != nullptr) {
    Mix_FreeChunk(chunk_);
  }
  if (music_ != nullptr) {
    Mix_FreeMusic(music_);
  }
}

Mix_Chunk* AudioClip::Chunk() const {
  // The flag is set only by a failed decode, so a call made while the device can't open returns
  // null and a later one may still load.
  if (chunk_ == nullptr && !chunkFailed_ && AudioDevice::Open()) {
    chunk_ = Mix_LoadWAV(path_.string().c_str());
    if (chunk_ == nullptr) {
      chunkFailed_ = true;
      Log::Error("Sound \"" + name_ + "\" could not be decoded from " + path_.string() + ": " + Mix_GetError());
    }
  }
  return chunk_;
}

bool AudioClip::Arriving() const {
  // A missing file sets error and so doesn't count as arriving; Music then tries to load it and
  // reports the failure.
  std::error_code error;
  return std::filesystem::file_size(path_, error) == 0 && !error;
}

_Mix_Music* AudioClip::Music() const {
  if (music_ == nullptr && !musicFailed_ && !Arriving() && AudioDevice::Open()) {
    music_ = Mix_LoadMUS(path_.string().c_str());
    if (music_ == nullptr) {
      musicFailed_ = true;
      Log::Error("Music \"" + name_ + "\" could not be opened from " + path_.string() + ": " + Mix_GetError());
    }
  }
  return music_;
}

}  // namespace Engine
