// The keyboard and gamepad focus: one control at a time, within the focus scope (the top
// modal layer's controls, ui/InputBlocker.h, or every control of the screen when none is
// up), drawn as a ring (FocusFrame.h) over it.
//   - The arrow keys, the D-pad and the left stick move it to the nearest pressable control
//     in that direction by their places on the canvas (a control's own SetNavigation
//     overrides that); held, they repeat. Tab goes to the next control in draw order,
//     Shift+Tab to the one before.
//   - Enter, Space and the gamepad's A press the focused control as the pointer does: held
//     down while the key is, clicked once when it is let go.
//   - Escape, the system back key and the gamepad's B are "back": they click the scope's
//     back control (Selectable::IsBackControl), or else raise the top layer's OnBack, or,
//     with no layer up, this navigator's OnBack.
//   - A pointer that moves or presses hides the ring; the next arrow or press key shows it
//     again where it was, without moving or pressing.
//   - A scope starts on its default control (Selectable::IsDefaultFocus; else the one
//     nearest the top left). When a layer opens, the focus goes to its default; when it
//     closes, back to the control focused before it opened. A focused control that is
//     destroyed, switched off or no longer pressable hands the focus to the default.
//   - A control the focus moves to inside a scroll view is scrolled into view.
// Controls that are invisible (opacity 0) or let the pointer through take no focus.
// It runs as a step of the pointer dispatcher (ui/PointerDispatcher.h), after the pointer,
// so a frame's pointer and keys act in one place and in a fixed order.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Activity.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Canvas;
class InputState;

class FocusNavigator {
 public:
  static constexpr float REPEAT_DELAY = 0.4f;     // seconds a direction is held before it repeats
  static constexpr float REPEAT_INTERVAL = 0.12f;  // seconds between repeats
  static constexpr float STICK_PUSH = 0.5f;        // stick travel (after its dead zone) that moves
  static constexpr float STICK_RELEASE = 0.3f;     // ... and below which it lets go
  static constexpr float GLIDE_SECONDS = 0.12f;    // the ring's move from one control to the next

  // The running game's navigator (made with its pointer dispatcher on first use).
  static FocusNavigator& Current();

  // Back with no modal layer up and no back control on the screen.
  Event<> OnBack;

  Selectable* Focused() const { return focused_.Get(); }
  // Moves the focus to a control of the current scope; false (and nothing changes) when it
  // cannot take the focus now.
  bool Focus(Selectable& control);
  // The ring glides from control to control, then glows slowly (core/Activity.h).
  Activity NextActivity() const;
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // The rectangle (canvas space) the ring is around now, gliding; none while it is hidden or
  // nothing is focused.
  std::optional<UiRect> RingRect() const;
  // Draws the ring if the focused control is on this canvas.
  void DrawRing(const Canvas& canvas, const UiCanvasView& view) const;

  // One frame of keys and gamepad; called by the pointer dispatcher.
  void Step(const InputState& input);

 private:
  struct Candidate {
    Selectable* control;
    UiRect bounds;   // canvas space
    bool pressable;  // now, by the pointer as well
    bool navigable;  // and the focus may rest on it
  };
  struct Scope {
    bool screen = true;
    Ref<InputBlocker> layer;
  };
  struct Remembered {
    Scope scope;
    Ref<Selectable> focus;
  };

  // Every control of the scope in draw order, pressable or not.
  static std::vector<Candidate> Gather(InputBlocker* layer);
  // The same, none navigable where the screen keeps its keys (NoScreenFocus.h).
  static std::vector<Candidate> Navigable(InputBlocker* layer, std::vector<Candidate> scope);
  static const Candidate* Find(const std::vector<Candidate>& candidates, const Selectable* control);
  static const Candidate* DefaultOf(const std::vector<Candidate>& candidates);
  static bool SameScope(const Scope& a, const Scope& b);

  void FollowScope(InputBlocker* layer, const std::vector<Candidate>& candidates);
  std::optional<FocusDirection> DirectionPressed(const InputState& input);
  void Move(FocusDirection direction, const std::vector<Candidate>& candidates);
  // step +1 is the next control in draw order, -1 the one before; round at the ends.
  void Next(const std::vector<Candidate>& candidates, int step);
  void ReleasePress();
  void MoveTo(Selectable* control, bool glide);
  void Press(const InputState& input);
  void Back(InputBlocker* layer, const std::vector<Candidate>& scope);

  Ref<Selectable> focused_;
  Ref<Selectable> pressing_;
  Scope scope_;
  std::vector<Remembered> below_;  // the scopes under the current one, oldest first
  bool visible_ = true;
  std::optional<FocusDirection> held_;  // the direction held down, repeating
  double repeatAt_ = 0.0;
  bool stickPushed_ = false;
  // The ring's glide: from where it was drawn, starting at a moment of real time.
  mutable std::optional<UiRect> drawn_;
  std::optional<UiRect> glideFrom_;
  double glideStart_ = 0.0;
};

}  // namespace Engine
