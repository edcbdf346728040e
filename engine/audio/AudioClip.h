// A sound or a piece of music by name ("sound/pair", "music/Music0"), read from
// <content>/<name>.ogg or .wav. Clips are shared: Audio::Clip returns the same clip for a
// name, and its sound is decoded when it is first played.
#pragma once

#include <filesystem>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace Engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::filesystem::path path);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }

  // The clip decoded whole, for short effects; null (logged once) when it cannot be.
  Mix_Chunk* Chunk() const;
  // The clip streamed, for music; null (logged once) when it cannot be. While the clip is
  // Arriving, null without a word, and the next call tries again.
  _Mix_Music* Music() const;
  // True while the file is there but empty: a web page fetches the music after the game has
  // started and holds its place with an empty file until it is in.
  bool Arriving() const;

 private:
  std::string name_;
  std::filesystem::path path_;
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable _Mix_Music* music_ = nullptr;
  mutable bool chunkFailed_ = false;
  mutable bool musicFailed_ = false;
};

}  // namespace Engine
