// A modal layer of the user interface (a dialog, a dark veil over the whole screen): while
// it is active and enabled, it catches every press wherever on the screen it lands, at its
// own place in the draw order. Whatever is drawn under it (earlier in its canvas, or on a
// lower canvas) never sees the pointer and "pointer over a control" holds everywhere, so
// the game under it does not react either; its own children, and whatever is drawn after
// it, stay pressable. A canvas group above it that lets presses through switches it off.
// The keyboard and gamepad focus stays among its own controls while it is the top layer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {

class InputBlocker : public Component {
 public:
  // A press that it caught itself, on no control above it (to close a dialog by tapping
  // beside it, say).
  Event<> OnPressed;
  // Back (Escape, the system back key, the gamepad's B) while this is the top layer and no
  // back control in it (Selectable::IsBackControl) took it.
  Event<> OnBack;
};

}  // namespace Engine
