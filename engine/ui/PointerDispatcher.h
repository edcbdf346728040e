// Hands the frame's pointer input to the user interface at one point of the frame, the
// PointerDispatch frame slot (core/Runtime.h), however many canvases there are. A press
// holds the pressable control under it (or, on a modal layer, raises the layer's
// OnPressed); a release on the held control clicks it. The first canvas enabled makes it;
// it lives as long as its runtime.
//
// Each frame runs the dispatcher's steps in order, each seeing the effects of the one
// before: today the pointer; keyboard and gamepad focus join as a further step that holds
// and clicks selectables the same way, within PointerEvents::TopBlocker() (engine/README.md).
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class InputState;
class Runtime;

class PointerDispatcher {
 public:
  explicit PointerDispatcher(Runtime& runtime);

  // The control held down by the pointer, if any.
  Selectable* Held() const { return held_.Get(); }

 private:
  void Dispatch();
  void RoutePointer(const InputState& input);

  Runtime& runtime_;
  Ref<Selectable> held_;
};

}  // namespace Engine
