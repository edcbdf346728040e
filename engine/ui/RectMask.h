// Clips its object's children to its rectangle: whatever of them lies outside is neither
// drawn (by either painter) nor pressable, so a list scrolled inside a panel ends at the
// panel's edges. The clip is the rectangle's upright bounds on the canvas (a turned mask
// clips to the box around it); a mask inside a mask clips to their overlap.
#pragma once

#include "engine/core/Component.h"

namespace Engine {

class RectMask : public Component {};

}  // namespace Engine
