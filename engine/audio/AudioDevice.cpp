#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/core/Log.h"

namespace Engine::AudioDevice {
namespace {

// Enough channels for a burst of overlapping effects (a cascade of pairs, say).
constexpr int kChannels = 32;

struct State {
  bool open = false;
  bool failed = false;
  bool paused = false;
  MusicSource* musicOwner = nullptr;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

bool Open() {
  State& state = TheState();
  if (state.open || state.failed) {
    return state.open;
  }
  std::string problem;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem = SDL_GetError();
  } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    problem = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!problem.empty()) {
    state.failed = true;
    Log::Warning("No audio device could be opened (" + problem + "); the game runs without sound.");
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  state.open = true;
  if (state.paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  }
  return true;
}

bool IsOpen() { return TheState().open; }

void Close() {
  State& state = TheState();
  if (state.open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  state = State{};
}

bool Paused() { return TheState().paused; }

void SetPaused(bool paused) {
  State& state = TheState();
  state.paused = paused;
  if (!state.open) {
    return;
  }
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

MusicSource* MusicOwner() { return TheState().musicOwner; }

void SetMusicOwner(MusicSource* owner) { TheState().musicOwner = owner; }

}  // namespace Engine::AudioDevice
