/*
 * Turns each frame's keys and gamepad into focus moves, presses and back actions, and draws the
 * ring. Step gathers the controls of the current scope once, and every later stage of that frame
 * works on this one list. FollowScope settles which control has the focus before Press, Move, Next
 * and Back act on it. Focus changes end in MoveTo, which also starts the ring's glide and scrolls
 * the control into view. DrawRing stores where the ring was last drawn, and the next MoveTo glides
 * from there.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusFrame.h"
#include "engine/ui/NoScreenFocus.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

constexpr float INVISIBLE = 0.01f;   // opacity below which a control takes no focus
constexpr float PULSE_SECONDS = 1.6f;

struct DirectionInput {
  FocusDirection direction;
  Key key;
  GamepadButton pad;
};
// In the order of FocusDirection, which indexes it.
constexpr DirectionInput DIRECTIONS[] = {
    {FocusDirection::Up, Key::Up, GamepadButton::DpadUp},
    {FocusDirection::Down, Key::Down, GamepadButton::DpadDown},
    {FocusDirection::Left, Key::Left, GamepadButton::DpadLeft},
    {FocusDirection::Right, Key::Right, GamepadButton::DpadRight},
};

// Unscaled time, so key repeats, the glide and the pulse don't follow the game's time scale.
double Now() { return Runtime::Current().GetClock().UnscaledTime(); }

// An object counts as inside itself, so a layer's or canvas's own object passes too.
bool IsInside(const SceneObject& object, const SceneObject& ancestor) {
  for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
    if (node == &ancestor) {
      return true;
    }
  }
  return false;
}

std::optional<FocusDirection> StickDirection(Vec2 stick, float threshold) {
  if (std::max(std::fabs(stick.x), std::fabs(stick.y)) < threshold) {
    return std::nullopt;
  }
  // The longer axis decides and a tie goes to the vertical one: a stick at (0.5, 0.5) means Up.
  if (std::fabs(stick.x) > std::fabs(stick.y)) {
    return stick.x > 0.0f ? FocusDirection::Right : FocusDirection::Left;
  }
  return stick.y > 0.0f ? FocusDirection::Up : FocusDirection::Down;
}

// How far the candidate lies from the current control in a direction: the gap between
// their edges along it, then, weighed more, how far they are apart across it; none when it
// does not lie that way at all.
std::optional<float> Distance(const UiRect& from, const UiRect& to, FocusDirection direction) {
  const Vec2 delta = to.Center() - from.Center();
  const bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
  const float sign = direction == FocusDirection::Up || direction == FocusDirection::Right ? 1.0f : -1.0f;
  const float ahead = (vertical ? delta.y : delta.x) * sign;
  // The centre must lie more than one reference pixel ahead, so controls level with the current
  // one are not candidates for that direction.
  if (ahead <= 1.0f) {
    return std::nullopt;
  }
  float gap = 0.0f;
  float crossGap = 0.0f;
  if (vertical) {
    gap = sign > 0.0f ? to.min.y - from.Max().y : from.min.y - to.Max().y;
    crossGap = std::max(0.0f, std::max(to.min.x, from.min.x) - std::min(to.Max().x, from.Max().x));
  } else {
    gap = sign > 0.0f ? to.min.x - from.Max().x : from.min.x - to.Max().x;
    crossGap = std::max(0.0f, std::max(to.min.y, from.min.y) - std::min(to.Max().y, from.Max().y));
  }
  const float across = std::fabs(vertical ? delta.x : delta.y);
  // Lower is nearer. Going up from a 100 x 40 control at (0, 0), one of the same size at (0, 60)
  // scores 20 + 3 = 23. One at (120, 50) has a smaller gap, 10, but scores 10 + 2.5 + 80 + 60 =
  // 152.5, because it lies wholly to the side. Overlapping edges give a negative gap, which counts
  // as 0.
  return std::max(gap, 0.0f) + 0.05f * ahead + 4.0f * crossGap + 0.5f * across;
}

UiRect Lerp(const UiRect& a, const UiRect& b, float t) {
  return {a.min + (b.min - a.min) * t, a.size + (b.size - a.size) * t};
}

}  // namespace

FocusNavigator& FocusNavigator::Current() { return Runtime::Current().Service<PointerDispatcher>().Navigator(); }

// A null layer means the whole screen. Controls that can't be pressed stay in the list with their
// flags false, because Back has to find them.
std::vector<FocusNavigator::Candidate> FocusNavigator::Gather(InputBlocker* layer) {
  std::vector<Candidate> found;
  for (const Canvas* canvas : Canvas::InDrawOrder()) {
    WalkCanvas(*canvas, [&](SceneObject& object, const UiPlace& place) {
      // Objects above the layer pass this test so that the walk can go on down to it; their own
      // controls are left out below.
      if (layer != nullptr && !IsInside(object, layer->Object()) && !IsInside(layer->Object(), object)) {
        return false;
      }
      for (const auto& component : object.Components()) {
        auto* control = dynamic_cast<Selectable*>(component.get());
        if (control == nullptr || !control->IsActiveAndEnabled() ||
            (layer != nullptr && !IsInside(object, layer->Object()))) {
          continue;
        }
        const bool pressable = control->Interactable() && place.interactable && place.blocksRaycasts;
        const bool navigable = pressable && place.alpha > INVISIBLE && control->TakesFocus();
        found.push_back({control, CanvasBounds(place), pressable, navigable});
      }
      return true;
    });
  }
  return found;
}

// Null for a null control and for one that is not navigable, so callers also use it to ask whether
// a control may hold the focus. The result points into the list and lasts no longer than it.
const FocusNavigator::Candidate* FocusNavigator::Find(const std::vector<Candidate>& candidates,
                                                      const Selectable* control) {
  for (const Candidate& candidate : candidates) {
    if (candidate.navigable && candidate.control == control && control != nullptr) {
      return &candidate;
    }
  }
  return nullptr;
}

// The first navigable control in draw order that is marked as default wins at once; null when
// nothing is navigable.
const FocusNavigator::Candidate* FocusNavigator::DefaultOf(const std::vector<Candidate>& candidates) {
  const Candidate* best = nullptr;
  for (const Candidate& candidate : candidates) {
    if (!candidate.navigable) {
      continue;
    }
    if (candidate.control->IsDefaultFocus()) {
      return &candidate;
    }
    // Reading order: the highest row, then the leftmost in it.
    const bool higher = best == nullptr || candidate.bounds.Max().y > best->bounds.Max().y + 0.5f;
    // Tops within half a reference pixel count as one row: with tops at 700.3 and 700.0, the
    // control further left is chosen, not the one a fraction higher.
    const bool sameRow = best != nullptr && std::fabs(candidate.bounds.Max().y - best->bounds.Max().y) <= 0.5f;
    if (higher || (sameRow && candidate.bounds.min.x < best->bounds.min.x)) {
      best = &candidate;
    }
  }
  return best;
}

// A layer reference that has become null matches nothing, so a destroyed layer always reads as a
// change of scope.
bool FocusNavigator::SameScope(const Scope& a, const Scope& b) {
  return a.screen == b.screen && (a.screen || (a.layer.Get() != nullptr && a.layer.Get() == b.layer.Get()));
}

bool FocusNavigator::Focus(Selectable& control) {
  InputBlocker* layer = PointerEvents::TopBlocker();
  const std::vector<Candidate> candidates = Navigable(layer, Gather(layer));
  // Checked before any state is touched, so a refusal leaves the focus and the remembered scopes
  // as they were.
  if (Find(candidates, &control) == nullptr) {
    return false;
  }
  // Takes up a layer opened since the last Step first. Otherwise the next Step would see a new
  // scope and replace this focus with the layer's default.
  FollowScope(layer, candidates);
  MoveTo(&control, true);
  return true;
}

// Clears only the navigable flag and leaves pressable alone, so a back control still answers. A
// modal layer is not affected by NoScreenFocus.
std::vector<FocusNavigator::Candidate> FocusNavigator::Navigable(InputBlocker* layer,
                                                                std::vector<Candidate> scope) {
  if (layer == nullptr && !FindAll<NoScreenFocus>().empty()) {
    for (Candidate& candidate : scope) {
      candidate.navigable = false;
    }
  }
  return scope;
}

void FocusNavigator::Step(const InputState& input) {
  InputBlocker* layer = PointerEvents::TopBlocker();
  const std::vector<Candidate> candidates = Navigable(layer, Gather(layer));
  // Comes before the keys, so a key pressed in the same frame as a pointer move can show the ring
  // again.
  if (input.PointerDown() || input.PointerMoved()) {
    visible_ = false;
  }
  FollowScope(layer, candidates);
  Press(input);
  // Called every frame, even with the ring hidden, because it also tracks the stick and the held
  // direction.
  if (const std::optional<FocusDirection> direction = DirectionPressed(input)) {
    if (!visible_) {
      visible_ = true;
    } else {
      Move(*direction, candidates);
    }
  }
  if (input.KeyDown(Key::Tab)) {
    if (!visible_) {
      visible_ = true;
    } else {
      Next(candidates, input.KeyHeld(Key::Shift) ? -1 : 1);
    }
  }
  if (input.KeyDown(Key::Escape) || input.KeyDown(Key::AcBack) || input.GamepadDown(GamepadButton::B)) {
    Back(layer, candidates);
  }
}

void FocusNavigator::FollowScope(InputBlocker* layer, const std::vector<Candidate>& candidates) {
  const Scope now{layer == nullptr, layer};
  if (!SameScope(now, scope_)) {
    // Layers that no longer exist can't be returned to, so their entries go before the search.
    std::erase_if(below_, [](const Remembered& entry) { return !entry.scope.screen && !entry.scope.layer; });
    const auto back = std::find_if(below_.rbegin(), below_.rend(),
                                   [&](const Remembered& entry) { return SameScope(entry.scope, now); });
    Selectable* restore = nullptr;
    // A remembered scope means that the layers above it have closed, so it is removed together
    // with everything stacked on it. With the screen and layer 1 remembered under layer 2, closing
    // both layers at once finds the screen and empties the list. An unknown scope has opened on
    // top, so the one being left is stored with its focus.
    if (back != below_.rend()) {
      restore = back->focus.Get();
      below_.erase(std::prev(back.base()), below_.end());
    } else {
      below_.push_back({scope_, focused_});
    }
    scope_ = now;
    ReleasePress();
    // Cleared so that MoveTo doesn't take the new start for the current focus and return early.
    focused_ = {};
    const Candidate* start = Find(candidates, restore);
    if (start == nullptr) {
      start = DefaultOf(candidates);
    }
    MoveTo(start != nullptr ? start->control : nullptr, false);
    return;
  }
  // Also covers having no focus yet: as soon as something in the scope is navigable, it gets the
  // focus.
  if (Find(candidates, focused_.Get()) == nullptr) {
    const Candidate* fallback = DefaultOf(candidates);
    MoveTo(fallback != nullptr ? fallback->control : nullptr, false);
  }
}

// Lets go without clicking; Press adds the click when the key was released normally.
void FocusNavigator::ReleasePress() {
  if (Selectable* pressed = pressing_.Get()) {
    pressed->SetHeld(false);
  }
  pressing_ = {};
}

void FocusNavigator::Press(const InputState& input) {
  const bool down = input.KeyDown(Key::Enter) || input.KeyDown(Key::Space) || input.GamepadDown(GamepadButton::A);
  const bool held = input.KeyHeld(Key::Enter) || input.KeyHeld(Key::Space) || input.GamepadHeld(GamepadButton::A);
  // A press that only shows the ring leaves pressing_ empty, so letting that key go clicks
  // nothing. While a press is under way a second key doesn't start another, and the click waits
  // until none of the three is held.
  if (down) {
    if (!visible_) {
      visible_ = true;
    } else if (Selectable* control = focused_.Get(); control != nullptr && !pressing_) {
      control->SetHeld(true);
      pressing_ = control;
    }
  }
  Selectable* pressed = pressing_.Get();
  if (pressed == nullptr) {
    pressing_ = {};
    return;
  }
  // The press is dropped without a click if the focus has moved on or the control stopped being
  // pressable while the key was down.
  if (pressed != focused_.Get() || !pressed->IsPressable()) {
    ReleasePress();
  } else if (!held) {
    // Released first, so pressing_ is already empty when Click runs its handlers.
    ReleasePress();
    pressed->Click();
  }
}

std::optional<FocusDirection> FocusNavigator::DirectionPressed(const InputState& input) {
  // Two thresholds keep a stick near the limit from flickering: at 0.4 it stays pushed if it
  // already was, but doesn't count as a new push from rest.
  const std::optional<FocusDirection> stick =
      StickDirection(input.GamepadStick(), stickPushed_ ? STICK_RELEASE : STICK_PUSH);
  const bool stickFresh = stick && !stickPushed_;
  stickPushed_ = stick.has_value();
  std::optional<FocusDirection> fresh = stickFresh ? stick : std::nullopt;
  // Keys and D-pad override the stick, and a later table entry overrides an earlier one: Up and
  // Right pressed in one frame give Right.
  for (const DirectionInput& entry : DIRECTIONS) {
    if (input.KeyDown(entry.key) || input.GamepadDown(entry.pad)) {
      fresh = entry.direction;
    }
  }
  const double now = Now();
  if (fresh) {
    held_ = fresh;
    repeatAt_ = now + REPEAT_DELAY;
    return fresh;
  }
  if (!held_) {
    return std::nullopt;
  }
  const DirectionInput& entry = DIRECTIONS[static_cast<std::size_t>(*held_)];
  // Any source may keep the direction going, so one begun with an arrow key carries on while the
  // D-pad or stick holds the same way.
  const bool stillHeld = input.KeyHeld(entry.key) || input.GamepadHeld(entry.pad) || stick == held_;
  if (!stillHeld) {
    held_.reset();
    return std::nullopt;
  }
  if (now + 1e-9 < repeatAt_) {
    return std::nullopt;
  }
  // Counts from the time the repeat was due, not from the frame, to keep an even rhythm: due at
  // 1.40 and seen at 1.41, the next is at 1.52. Seen only at 2.00, the next is due at 2.00, so a
  // long frame doesn't release a burst of missed repeats.
  repeatAt_ = std::max(repeatAt_ + REPEAT_INTERVAL, now);
  return held_;
}

void FocusNavigator::Move(FocusDirection direction, const std::vector<Candidate>& candidates) {
  Selectable* from = focused_.Get();
  const Candidate* current = Find(candidates, from);
  if (current == nullptr) {
    const Candidate* start = DefaultOf(candidates);
    MoveTo(start != nullptr ? start->control : nullptr, true);
    return;
  }
  if (auto* slider = dynamic_cast<Slider*>(from);
      slider != nullptr && (direction == FocusDirection::Left || direction == FocusDirection::Right)) {
    // Sideways a slider changes its value, and stays focused at either end: a held key
    // that runs the value to 0 must not carry the focus on to a neighbour.
    slider->StepBy(direction == FocusDirection::Right ? 1 : -1);
    return;
  }
  // The focus stays on the view while ScrollBy returns true; when it returns false, the press goes
  // on to look for a neighbour.
  if (auto* view = dynamic_cast<ScrollView*>(from);
      view != nullptr && (direction == FocusDirection::Up || direction == FocusDirection::Down)) {
    if (view->ScrollBy(direction == FocusDirection::Down ? view->Step() : -view->Step())) {
      return;
    }
  }
  // A named neighbour that can't take the focus now is passed over, and the search by distance
  // decides instead.
  if (Selectable* named = from->Navigation(direction); named != nullptr && Find(candidates, named) != nullptr) {
    MoveTo(named, true);
    return;
  }
  const Candidate* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Candidate& candidate : candidates) {
    if (!candidate.navigable || candidate.control == from) {
      continue;
    }
    // Strictly less, so of two equally near controls the earlier in draw order wins. With none
    // that way the focus stays put.
    if (const std::optional<float> distance = Distance(current->bounds, candidate.bounds, direction);
        distance && *distance < bestDistance) {
      bestDistance = *distance;
      best = &candidate;
    }
  }
  if (best != nullptr) {
    MoveTo(best->control, true);
  }
}

void FocusNavigator::Next(const std::vector<Candidate>& candidates, int step) {
  std::vector<const Candidate*> order;
  for (const Candidate& candidate : candidates) {
    if (candidate.navigable) {
      order.push_back(&candidate);
    }
  }
  if (order.empty()) {
    return;
  }
  const auto at = std::find_if(order.begin(), order.end(),
                               [this](const Candidate* candidate) { return candidate->control == focused_.Get(); });
  const auto count = static_cast<std::ptrdiff_t>(order.size());
  // Adding count keeps the remainder from going negative: from index 0 of 3, step -1 gives (0 - 1
  // + 3) % 3 = 2, the last. Without a current focus, Tab starts at the first control and Shift+Tab
  // at the last.
  const std::ptrdiff_t next = at == order.end() ? (step > 0 ? 0 : count - 1) : ((at - order.begin()) + step + count) % count;
  MoveTo(order[static_cast<std::size_t>(next)]->control, true);
}

void FocusNavigator::MoveTo(Selectable* control, bool glide) {
  if (control == focused_.Get()) {
    return;
  }
  // Starting from the drawn rectangle, not the old control's, lets a move made in mid-glide
  // continue without a jump. With no glide start the ring appears at its target at once.
  glideFrom_ = glide && visible_ ? drawn_ : std::nullopt;
  glideStart_ = Now();
  focused_ = control;
  if (control == nullptr) {
    return;
  }
  // Starts at the parent, so a focused scroll view doesn't scroll itself, and stops at the nearest
  // enabled view. The margin of 6 + 4 = 10 reference pixels leaves room for the ring.
  for (SceneObject* node = control->Object().Parent(); node != nullptr; node = node->Parent()) {
    auto* view = node->GetComponent<ScrollView>();
    if (view == nullptr || !view->IsActiveAndEnabled()) {
      continue;
    }
    if (const std::optional<UiPlace> place = PlaceOf(control->Object())) {
      view->ScrollIntoView(CanvasBounds(*place), FocusFrame::PADDING + FocusFrame::RING_WIDTH);
    }
    break;
  }
}

// The first back control in draw order decides, and the OnBack events are raised only when the
// scope has none.
void FocusNavigator::Back(InputBlocker* layer, const std::vector<Candidate>& scope) {
  for (const Candidate& candidate : scope) {
    if (candidate.control->IsBackControl()) {
      // One that cannot be pressed now (a screen on its way out) swallows the back as well.
      if (candidate.pressable) {
        candidate.control->Click();
      }
      return;
    }
  }
  if (layer != nullptr) {
    layer->OnBack.Invoke();
  } else {
    OnBack.Invoke();
  }
}

std::optional<UiRect> FocusNavigator::RingRect() const {
  const Selectable* control = focused_.Get();
  if (!visible_ || control == nullptr) {
    return std::nullopt;
  }
  const std::optional<UiPlace> place = PlaceOf(control->Object());
  if (!place) {
    return std::nullopt;
  }
  // Worked out afresh on each call, so the ring follows a control that moves or scrolls, even
  // during a glide.
  const UiRect target = CanvasBounds(*place);
  const float t = static_cast<float>((Now() - glideStart_) / GLIDE_SECONDS);
  if (!glideFrom_ || t >= 1.0f) {
    return target;
  }
  // Fast at first, then slowing: after 0.06 of the 0.12 seconds t is 0.5 and the ring has covered
  // 1 - 0.125 = 87.5% of the way.
  const float eased = 1.0f - std::pow(1.0f - std::clamp(t, 0.0f, 1.0f), 3.0f);
  return Lerp(*glideFrom_, target, eased);
}

Activity FocusNavigator::NextActivity() const {
  if (!visible_ || focused_.Get() == nullptr) {
    return Activity::Resting();
  }
  return glideFrom_ && Now() - glideStart_ < GLIDE_SECONDS ? Activity::Moving() : Activity::Drifting();
}

void FocusNavigator::DrawRing(const Canvas& canvas, const UiCanvasView& view) const {
  const Selectable* control = focused_.Get();
  // Other canvases return without touching drawn_, so they can't wipe what the focused control's
  // canvas stored.
  if (control == nullptr || !IsInside(control->Object(), canvas.Object())) {
    return;
  }
  const std::optional<UiRect> ring = RingRect();
  const std::optional<UiPlace> place = PlaceOf(control->Object());
  if (!ring || !place) {
    // Forgotten while the ring is not drawn, so a later glide doesn't start from a stale place.
    drawn_.reset();
    return;
  }
  // Starts at full strength with each move: the opacity factor is 1 at 0 seconds, 0.75 at 0.8 and
  // 1 again at 1.6.
  const float pulse = 0.5f + 0.5f * std::cos(2.0f * std::numbers::pi_v<float> *
                                             static_cast<float>(Now() - glideStart_) / PULSE_SECONDS);
  // Cuts the ring off where the control itself is clipped. The clip is cleared after drawing so
  // that it doesn't carry over to what is painted next.
  view.painter.SetClip(place->clip ? std::optional<PixelBox>(view.ToTargetBox(*place->clip)) : std::nullopt);
  FocusFrame::Draw(view, *ring, place->alpha * (0.75f + 0.25f * pulse));
  view.painter.SetClip(std::nullopt);
  drawn_ = ring;
}

}  // namespace Engine
