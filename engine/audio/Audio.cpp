/*
 * Finds clips by name through a cache, holds the two master levels and passes pausing, hiding and
 * resting on to AudioDevice. The cache and the levels are function-local statics, built on first
 * use and shared by all callers. A new music level is pushed to the mixer through the current
 * music owner, while a new sound level is only stored for SoundVolume to return.
 */
#include "engine/audio/Audio.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicSource.h"
#include "engine/resources/Resources.h"

namespace Engine::Audio {
namespace {

struct ClipCache {
  std::filesystem::path folder;  // the content folder the clips came from
  // Null entries remember names that failed, so a missing sound is reported once.
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

ClipCache& Cache() {
  static ClipCache cache;
  return cache;
}

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Clips() {
  ClipCache& cache = Cache();
  // Another content folder may hold a different file under the same name, so the whole cache goes,
  // failed names included. Clips a source still holds live on through their shared_ptr.
  if (cache.folder != Resources::ContentDirectory()) {
    cache.clips.clear();
    cache.folder = Resources::ContentDirectory();
  }
  return cache.clips;
}

struct Levels {
  float sound = 1.0f;
  float music = 1.0f;
};

Levels& MasterLevels() {
  static Levels levels;
  return levels;
}

}  // namespace

std::shared_ptr<const AudioClip> Clip(std::string_view name) {
  auto& clips = Clips();
  if (auto it = clips.find(name); it != clips.end()) {
    return it->second;
  }
  std::shared_ptr<const AudioClip> clip;
  if (const auto path = Resources::LocateWithExtension(name, {".ogg", ".wav"})) {
    clip = std::make_shared<const AudioClip>(std::string(name), *path);
  }
  clips.emplace(std::string(name), clip);
  return clip;
}

bool Available() { return AudioDevice::Open(); }

void SetPaused(bool paused) { AudioDevice::SetPaused(paused); }

bool Paused() { return AudioDevice::Paused(); }

void SetHidden(bool hidden) { AudioDevice::SetHidden(hidden); }

void RestWhenSilent(double now) { AudioDevice::RestWhenSilent(now); }

void SetSoundVolume(float volume) { MasterLevels().sound = std::clamp(volume, 0.0f, 1.0f); }

float SoundVolume() { return MasterLevels().sound; }

void SetMusicVolume(float volume) {
  MasterLevels().music = std::clamp(volume, 0.0f, 1.0f);
  // Adding 0.5 rounds to the nearest mixer step: with a maximum of 128, volume 0.7 at level 1
  // gives 89.6, then 90.1, stored as 90. With no open device the level is just kept, and
  // MusicSource reads it when it next starts the stream.
  if (const MusicSource* owner = AudioDevice::MusicOwner(); owner != nullptr && AudioDevice::IsOpen()) {
    Mix_VolumeMusic(static_cast<int>(owner->Volume() * MasterLevels().music * MIX_MAX_VOLUME + 0.5f));
  }
}

float MusicVolume() { return MasterLevels().music; }

void ContentArrived() {
  if (MusicSource* owner = AudioDevice::MusicOwner(); owner != nullptr) {
    owner->ResumeArrived();
  }
}

int PlayingSoundCount() { return AudioDevice::IsOpen() ? Mix_Playing(-1) : 0; }

void Shutdown() {
  AudioDevice::Close();
  Cache().clips.clear();
}

}  // namespace Engine::Audio
