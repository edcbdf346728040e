// The one audio device of the process and the music stream's current owner, shared by the
// sources. Internal to engine/audio.
#pragma once

namespace Engine {
class MusicSource;
}

namespace Engine::AudioDevice {

// Opens the device on first call, and again after a rest; after a failure it logs one
// warning and stays closed. While the window is hidden it opens nothing.
bool Open();
bool IsOpen();
// Closed for a while as nothing could be heard; Open wakes it, the music where it was.
bool Resting();
void Close();

bool Paused();
void SetPaused(bool paused);

// While the window cannot be seen every sound stops and the device rests; shown again, the
// music goes on where it was.
void SetHidden(bool hidden);
// Called now and then with a time in seconds: once nothing has been heard for a while (no
// music, no effect, or everything paused), the device rests, and its thread with it.
void RestWhenSilent(double now);

MusicSource* MusicOwner();
void SetMusicOwner(MusicSource* owner);

}  // namespace Engine::AudioDevice
