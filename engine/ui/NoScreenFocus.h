// Leaves the arrow keys, Enter and Space to the game while no modal layer is up: on any
// active object of a screen (the game screen, where the arrows move pieces), the screen's
// own controls take no keyboard or gamepad focus. Dialogs opened over it still do, and back
// (Escape, the gamepad's B) still reaches the screen (FocusNavigator::OnBack).
#pragma once

#include "engine/core/Component.h"

namespace Engine {

class NoScreenFocus : public Component {};

}  // namespace Engine
