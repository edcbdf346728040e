// The game controllers SDL recognises (its game controller interface, so every pad reads
// alike): a pad plugged in while the game runs works at once, one pulled out lets go of
// whatever it held. Buttons A, B, X, Y, Start, the D-pad and the left stick become engine
// input (core/Input.h); every pad drives the same state.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace Engine {

class Gamepads {
 public:
  // Starts SDL's game controller subsystem; where it cannot start there are no gamepads.
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Takes a controller event (plugged in, pulled out, a button, the left stick) into input;
  // false for any other event.
  bool Handle(const SDL_Event& event, InputState& input);
  std::size_t Connected() const { return pads_.size(); }

 private:
  struct Pad {
    int id;  // SDL's instance id
    _SDL_GameController* controller;
    std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> held{};
    Vec2 stick;
  };

  void Open(int deviceIndex);
  void Close(int id, InputState& input);
  Pad* Find(int id);

  bool ready_ = false;
  std::vector<Pad> pads_;
};

}  // namespace Engine
