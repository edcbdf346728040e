// The game's sound: clips by name, the audio device and pausing everything. The device is
// opened on first use; when none can be opened the game goes on silently after one
// warning, and sources behave as if they played.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Engine::Audio {

// The clip of that name, loaded once (per content folder); null with an error logged when
// there is no such file.
std::shared_ptr<const AudioClip> Clip(std::string_view name);

// True when sound can be heard: an audio device is open (opening it if need be).
bool Available();

// Pauses or resumes every sound and the music; sounds started while paused wait too.
void SetPaused(bool paused);
bool Paused();

// While the window cannot be seen (minimised, hidden, a page in a background tab) nothing
// is heard and the device rests; shown again, the music goes on where it was. Effects of
// the hidden time are dropped.
void SetHidden(bool hidden);
// Called by the window loop now and then (now in seconds): after a while with nothing to
// hear (music off, no effect playing, or all paused) the device rests until a sound comes.
void RestWhenSilent(double now);

// The player's overall levels (0..1) of the sound effects and of the music; every source's
// own volume is taken times these. A change reaches the music playing now at once.
void SetSoundVolume(float volume);
float SoundVolume();
void SetMusicVolume(float volume);
float MusicVolume();

// Files that were still arriving are in: music asked for meanwhile starts now.
void ContentArrived();

// Sound effects playing now (paused ones included).
int PlayingSoundCount();

// Stops every sound, forgets the loaded clips and closes the device (tests, shut-down).
void Shutdown();

}  // namespace Engine::Audio
