// The one audio device of the process and the music stream's current owner, shared by the
// sources. Internal to engine/audio.
#pragma once

namespace Engine {
class MusicSource;
}

namespace Engine::AudioDevice {

// Opens the device on first call; after a failure it logs one warning and stays closed.
bool Open();
bool IsOpen();
void Close();

bool Paused();
void SetPaused(bool paused);

MusicSource* MusicOwner();
void SetMusicOwner(MusicSource* owner);

}  // namespace Engine::AudioDevice
