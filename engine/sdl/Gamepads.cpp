/*
 * Keeps one record per open controller and turns SDL's controller events into queued engine input.
 * Handle is the way in: device events open and close records, while button and stick events look a
 * record up by instance id, update it and queue the change. What a record remembers lets Close
 * queue the releases a pulled-out pad can no longer send.
 */
#include "engine/sdl/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

std::optional<GamepadButton> MapButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return std::nullopt;
  }
}

// The negative side of Sint16 reaches one further than the positive: -32768 / 32767 falls just
// below -1, so it is clamped.
float AxisValue(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

Gamepads::Gamepads() {
  ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!ready_) {
    Log::Warning(std::string("Gamepads are not available: ") + SDL_GetError());
  }
}

Gamepads::~Gamepads() {
  // Controllers are closed while their subsystem still runs.
  for (const Pad& pad : pads_) {
    SDL_GameControllerClose(pad.controller);
  }
  // SDL counts subsystem starts, so only a start that succeeded is matched by a quit.
  if (ready_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

Gamepads::Pad* Gamepads::Find(int id) {
  const auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
  return it != pads_.end() ? &*it : nullptr;
}

// Takes a position in SDL's current device list, as the added event carries; the removed event
// carries an instance id instead, which is what Find and Close expect.
void Gamepads::Open(int deviceIndex) {
  // SDL announces the pads present at start-up as well; one it announced twice stays open once.
  if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) {
    return;
  }
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  pads_.push_back({SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), controller, {}, {}});
}

void Gamepads::Close(int id, InputState& input) {
  Pad* pad = Find(id);
  if (pad == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < pad->held.size(); ++i) {
    if (pad->held[i]) {
      input.Queue({InputEvent::Kind::GamepadReleased, Key::Count, {}, static_cast<GamepadButton>(i)});
    }
  }
  // A stick left off centre gets a final move with a zero vector, or the game would go on seeing
  // it pushed.
  if (!(pad->stick == Vec2{})) {
    input.Queue({InputEvent::Kind::GamepadStickMoved, Key::Count, {}});
  }
  SDL_GameControllerClose(pad->controller);
  // The record goes last: pad points into the vector and is no longer valid after the erase.
  std::erase_if(pads_, [id](const Pad& open) { return open.id == id; });
}

bool Gamepads::Handle(const SDL_Event& event, InputState& input) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which, input); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* pad = Find(event.cbutton.which);
      const std::optional<GamepadButton> button = MapButton(event.cbutton.button);
      if (pad != nullptr && button) {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        // Remembered so that Close knows which buttons to release.
        pad->held[static_cast<std::size_t>(*button)] = down;
        input.Queue({down ? InputEvent::Kind::GamepadPressed : InputEvent::Kind::GamepadReleased, Key::Count, {},
                     *button});
      }
      // Unmapped buttons and unknown pads queue nothing, yet the event still counts as handled.
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = Find(event.caxis.which);
      if (pad != nullptr && (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
        // SDL's y grows downwards; the engine's grows upwards, like the screen's.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
          pad->stick.x = AxisValue(event.caxis.value);
        } else {
          // Fully up is -32768 in SDL, which clamps to -1 and becomes 1 here.
          pad->stick.y = -AxisValue(event.caxis.value);
        }
        // Each SDL event brings one axis, so the other keeps its last value and the whole stick is
        // queued.
        input.Queue({InputEvent::Kind::GamepadStickMoved, Key::Count, pad->stick});
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace Engine
