#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <utility>

#include "engine/audio/MusicSource.h"
#include "engine/core/Log.h"

namespace Engine::AudioDevice {
namespace {

// Enough channels for a burst of overlapping effects (a cascade of pairs, say).
constexpr int kChannels = 32;

struct State {
  bool open = false;     // the mixer's device runs
  bool failed = false;
  bool started = false;  // SDL's audio and the decoders are set up
  bool paused = false;
  bool hidden = false;
  bool resting = false;  // closed while nothing could be heard; opens again on demand
  double silentSince = -1.0;
  MusicSource* musicOwner = nullptr;
  bool musicWaiting = false;  // the owner started while the device was closed
  // The music playing when the device went to rest, and where it was.
  const MusicSource* restingMusic = nullptr;
  double musicPosition = 0.0;
};

State& TheState() {
  static State state;
  return state;
}

void ApplyPause(bool paused) {
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

// Closes the mixer's device, so that its thread no longer wakes to mix silence; the music
// goes on from where it was once the device opens again.
void Rest() {
  State& state = TheState();
  if (!state.open) {
    return;
  }
  state.restingMusic = nullptr;
  if (state.musicOwner != nullptr && Mix_PlayingMusic() != 0 && state.musicOwner->Clip()) {
    state.restingMusic = state.musicOwner;
    const double position = Mix_GetMusicPosition(state.musicOwner->Clip()->Music());
    state.musicPosition = position > 0.0 ? position : 0.0;
  }
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  state.open = false;
  state.resting = true;
  state.silentSince = -1.0;
}

}  // namespace

bool Open() {
  State& state = TheState();
  if (state.open || state.failed) {
    return state.open;
  }
  // Hidden means quiet: nothing starts until the window is seen again.
  if (state.hidden) {
    return false;
  }
  std::string problem;
  if (!state.started && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem = SDL_GetError();
  } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    problem = Mix_GetError();
    if (!state.started) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (!problem.empty()) {
    state.failed = true;
    Log::Warning("No audio device could be opened (" + problem + "); the game runs without sound.");
    return false;
  }
  if (!state.started) {
    Mix_Init(MIX_INIT_OGG);
    state.started = true;
  }
  Mix_AllocateChannels(kChannels);
  state.open = true;
  state.musicWaiting = false;
  const bool woke = std::exchange(state.resting, false);
  if (woke && state.musicOwner != nullptr && state.musicOwner == state.restingMusic) {
    state.musicOwner->Restart(state.musicPosition);
  }
  state.restingMusic = nullptr;
  if (state.paused) {
    ApplyPause(true);
  }
  return true;
}

bool IsOpen() { return TheState().open; }

bool Resting() { return TheState().resting; }

void Close() {
  State& state = TheState();
  if (state.open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
  }
  if (state.started) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  state = State{};
}

bool Paused() { return TheState().paused; }

void SetPaused(bool paused) {
  State& state = TheState();
  state.paused = paused;
  if (state.open) {
    ApplyPause(paused);
  } else if (!paused && state.resting && state.restingMusic != nullptr) {
    Open();
  }
}

void SetHidden(bool hidden) {
  State& state = TheState();
  if (hidden == state.hidden) {
    return;
  }
  state.hidden = hidden;
  if (hidden) {
    Rest();
    return;
  }
  const bool waiting = state.musicWaiting && state.musicOwner != nullptr;
  if ((state.resting && state.restingMusic != nullptr) || waiting) {
    Open();
  }
  if (waiting && state.open) {
    state.musicOwner->Restart(0.0);
  }
}

void RestWhenSilent(double now) {
  constexpr double SILENCE_BEFORE_REST = 2.0;
  State& state = TheState();
  if (!state.open) {
    return;
  }
  const bool music = state.musicOwner != nullptr && Mix_PlayingMusic() != 0 && !state.paused;
  if (music || (Mix_Playing(-1) != 0 && !state.paused)) {
    state.silentSince = -1.0;
    return;
  }
  if (state.silentSince < 0.0) {
    state.silentSince = now;
  } else if (now - state.silentSince >= SILENCE_BEFORE_REST) {
    Rest();
  }
}

MusicSource* MusicOwner() { return TheState().musicOwner; }

void SetMusicOwner(MusicSource* owner) {
  State& state = TheState();
  state.musicOwner = owner;
  state.musicWaiting = owner != nullptr && !state.open;
}

}  // namespace Engine::AudioDevice
