// Hands the frame's pointer, wheel, key and gamepad input to the user interface at one
// point of the frame, the PointerDispatch frame slot (core/Runtime.h), however many
// canvases there are. A press holds the pressable control under it (or, on a modal layer,
// raises the layer's OnPressed); a release on the held control clicks it. A press on a
// scroll view (ui/ScrollView.h) that moves ScrollView::DRAG_THRESHOLD drags it instead,
// and the held control lets go without a click; the wheel scrolls the view under the
// pointer. The first canvas enabled makes it; it lives as long as its runtime.
//
// Each frame runs the steps in order, each seeing the effects of the one before: the
// pointer, the wheel, then the keyboard and gamepad focus (ui/FocusNavigator.h), which
// holds and clicks selectables the same way, within PointerEvents::TopBlocker().
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class InputState;
class Runtime;

class PointerDispatcher {
 public:
  explicit PointerDispatcher(Runtime& runtime);

  // The control held down by the pointer, if any.
  Selectable* Held() const { return held_.Get(); }
  // The scroll view the pointer drags, if any.
  ScrollView* Dragged() const { return dragging_ ? dragView_.Get() : nullptr; }
  FocusNavigator& Navigator() { return navigator_; }
  const FocusNavigator& Navigator() const { return navigator_; }

 private:
  void Dispatch();
  void RoutePointer(const InputState& input);
  void TrackDrag(const InputState& input);
  void RouteWheel(const InputState& input);
  Vec2 CanvasPoint(Vec2 pixels) const;

  Runtime& runtime_;
  Ref<Selectable> held_;
  Ref<ScrollView> dragView_;  // under the press; dragged once the pointer has moved far enough
  Vec2 pressedAt_;            // canvas pixels
  Vec2 draggedTo_;
  bool dragging_ = false;
  FocusNavigator navigator_;
};

}  // namespace Engine
