/*
 * Turns one frame's input into holds, clicks, drags and wheel scrolling on the controls under the
 * pointer. A press records the control it holds and the scroll view around it; later frames either
 * keep that hold or turn it into a drag, and the release clicks or ends the drag. The held control
 * and the dragging flag carry this state between frames, and starting a drag empties the hold, so
 * one press never both scrolls and clicks.
 */
#include "engine/ui/PointerDispatcher.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {
namespace {

// The scroll view a pointer at this spot works on: the nearest one around what it hits.
ScrollView* ScrollViewAt(Vec2 pixels) {
  const PointerEvents::Hit hit = PointerEvents::HitAt(pixels);
  for (SceneObject* node = hit.graphic != nullptr ? &hit.graphic->Object() : nullptr; node != nullptr;
       node = node->Parent()) {
    // A view that is not pressable is passed over, so an outer one can still take the pointer.
    if (auto* view = node->GetComponent<ScrollView>(); view != nullptr && view->IsPressable()) {
      return view;
    }
  }
  return nullptr;
}

}  // namespace

PointerDispatcher::PointerDispatcher(Runtime& runtime) : runtime_(runtime) {
  // The hooks registered here keep this object's address, so it must neither move nor die before
  // the runtime stops calling them.
  runtime.GetInput().SetControlHitTest(&PointerEvents::IsOverControl);
  runtime.AddFrameHook(FrameSlot::PointerDispatch, [this] { Dispatch(); });
  runtime.AddActivitySource([this] { return navigator_.NextActivity(); });
}

void PointerDispatcher::Dispatch() {
  const InputState& input = runtime_.GetInput();
  RoutePointer(input);
  RouteWheel(input);
  navigator_.Step(input);
}

Vec2 PointerDispatcher::CanvasPoint(Vec2 pixels) const {
  // Distances in canvas pixels make the drag threshold feel alike at every resolution: at scale 2,
  // 24 screen pixels count as 12.
  return pixels * (1.0f / Canvas::ScaleFor(runtime_.GetScreenSize()));
}

void PointerDispatcher::RoutePointer(const InputState& input) {
  if (input.PointerDown()) {
    // Ends whatever an earlier press left behind, in case its release was not seen.
    if (Selectable* old = held_.Get()) {
      old->SetHeld(false);
    }
    held_ = {};
    // Dragged() answers null once dragging_ is false, so the drag is ended before the flag is
    // cleared.
    if (ScrollView* view = Dragged()) {
      view->EndDrag();
    }
    dragging_ = false;
    const PointerEvents::Hit hit = PointerEvents::HitAt(input.PointerPosition());
    dragView_ = hit.blocker == nullptr ? ScrollViewAt(input.PointerPosition()) : nullptr;
    pressedAt_ = draggedTo_ = CanvasPoint(input.PointerPosition());
    if (hit.blocker != nullptr) {
      hit.blocker->OnPressed.Invoke();
    } else if (Selectable* pressed = PointerEvents::SelectableAt(input.PointerPosition());
               pressed != nullptr && pressed->IsPressable()) {
      pressed->SetHeld(true);
      held_ = pressed;
    }
  } else if (input.PointerHeld() || input.PointerUp()) {
    // Runs on the release frame too, before the click below, so a last jump past the threshold
    // still cancels the click.
    TrackDrag(input);
  }
  if (!input.PointerDown() && !input.PointerUp() && input.PointerHeld()) {
    // A held control looks pressed only while the pointer is on it, as a release there clicks.
    if (Selectable* held = held_.Get()) {
      held->SetHeld(PointerEvents::SelectableAt(input.PointerPosition()) == held);
    }
  }
  // Not an else of the press: a press and release within one frame still click.
  if (input.PointerUp()) {
    Selectable* held = held_.Get();
    // Emptied before Click, so code run by the click already finds nothing held.
    held_ = {};
    if (held != nullptr) {
      held->SetHeld(false);
      if (PointerEvents::SelectableAt(input.PointerPosition()) == held) {
        held->Click();
      }
    }
    if (ScrollView* view = Dragged()) {
      view->EndDrag();
    }
    dragView_ = {};
    dragging_ = false;
  }
}

void PointerDispatcher::TrackDrag(const InputState& input) {
  ScrollView* view = dragView_.Get();
  if (view == nullptr || !view->IsPressable()) {
    dragging_ = false;
    return;
  }
  const Vec2 at = CanvasPoint(input.PointerPosition());
  if (!dragging_) {
    // Measured from the press point along both axes, though only the vertical part scrolls.
    if ((at - pressedAt_).Length() < ScrollView::DRAG_THRESHOLD) {
      return;
    }
    // From here on the press scrolls: whatever it went down on is not clicked.
    dragging_ = true;
    if (Selectable* held = held_.Get()) {
      held->SetHeld(false);
    }
    held_ = {};
    view->BeginDrag();
  }
  // draggedTo_ is still the press point on the first step, so no travel is lost: from y 100
  // through 104 to 112, with the threshold passed at 112, the first step is 12.
  view->DragBy(at.y - draggedTo_.y);
  draggedTo_ = at;
}

void PointerDispatcher::RouteWheel(const InputState& input) {
  const float turn = input.WheelDelta().y;
  if (turn == 0.0f || Dragged() != nullptr) {
    return;
  }
  if (ScrollView* view = ScrollViewAt(input.PointerPosition())) {
    // The sign is turned round: a wheel delta of 2 with a step of 40 scrolls by -80.
    view->ScrollBy(-turn * view->Step());
  }
}

}  // namespace Engine
