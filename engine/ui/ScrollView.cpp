/*
 * Scrolls by moving the content's anchored position and stores no offset: Measure works out the
 * content's top and height in the view's space whenever they are needed. Moves go through Place,
 * which clamps them. The state is a drag, a glide towards target_ or a fling at velocity_; Update
 * looks at them in that order and, at rest, only brings the offset back inside its ends. DragBy
 * does nothing outside BeginDrag and EndDrag, and it builds the velocity that Update spends once
 * the drag has ended.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ConfigFields.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

constexpr float GLIDE_RATE = 18.0f;   // per second: how fast a glide closes its distance
constexpr float FLING_DRAG = 3.5f;    // per second: how fast a fling loses its speed
constexpr float FLING_STOP = 30.0f;   // reference pixels a second, below which it stops
constexpr float MAX_FLING = 4000.0f;  // reference pixels a second

}  // namespace

void ScrollView::Awake() {
  // Comes first because the base falls back to the object's own graphic; clearing the target
  // before it would let that graphic be picked again.
  Selectable::Awake();
  // The view is never shown pressed: a drag or a row press would darken the whole panel.
  SetTargetGraphic(nullptr);
  // A path replaces content given by SetContent. When it finds nothing the content is null,
  // Measure fails and the offsets read 0.
  if (!contentPath_.empty()) {
    SceneObject* holder = Object().FindChild(contentPath_);
    content_ = holder != nullptr ? holder->GetComponent<RectTransform>() : nullptr;
    if (!content_) {
      Log::Error("Scroll view \"" + Object().Name() + "\" has no child \"" + contentPath_ + "\" with a rectangle.");
    }
  }
}

bool ScrollView::Measure(Frame& frame) const {
  RectTransform* content = content_.Get();
  const std::optional<UiPlace> place = PlaceOf(Object());
  if (content == nullptr || !place || place->rect.size.y <= 0.0f) {
    return false;
  }
  frame.viewport = place->rect;
  const UiRect rect = content->RectIn(place->rect);
  const Affine2D toView = content->MatrixIn(place->rect);
  // Both edges go through the matrix and are sorted afterwards, so a content flipped upside down
  // still gets its upper edge as top and a height that is not negative.
  const float top = toView.Apply({0.0f, rect.Max().y, 0.0f}).y;
  const float bottom = toView.Apply({0.0f, rect.min.y, 0.0f}).y;
  frame.contentTop = std::max(top, bottom);
  frame.contentHeight = std::fabs(top - bottom);
  frame.scale = CanvasBounds(*place).size.y / place->rect.size.y;
  return true;
}

float ScrollView::Offset() const {
  Frame frame;
  return Measure(frame) ? frame.contentTop - frame.viewport.Max().y : 0.0f;
}

float ScrollView::MaxOffset() const {
  Frame frame;
  return Measure(frame) ? std::max(0.0f, frame.contentHeight - frame.viewport.size.y) : 0.0f;
}

float ScrollView::Clamp(float offset) const { return std::clamp(offset, 0.0f, MaxOffset()); }

void ScrollView::SetOffset(float offset) {
  gliding_ = false;
  velocity_ = 0.0f;
  Place(offset);
}

void ScrollView::Place(float offset) {
  Frame frame;
  if (!Measure(frame)) {
    return;
  }
  // Offset grows as the content moves up. With the viewport's top at 300, an offset of 50 wants
  // the content's top at 350; if it is at 320 now, the position rises by 30. Only the difference
  // is added, so the content's anchors and pivot need not be known.
  const float wanted = frame.viewport.Max().y + Clamp(offset);
  RectTransform& content = *content_;
  const Vec2 position = content.AnchoredPosition();
  content.SetAnchoredPosition({position.x, position.y + wanted - frame.contentTop});
}

void ScrollView::ScrollTo(float offset) {
  velocity_ = 0.0f;
  target_ = Clamp(offset);
  // A target this close starts no glide and ends one under way.
  gliding_ = std::fabs(target_ - Offset()) > 0.01f;
}

bool ScrollView::ScrollBy(float delta) {
  // Counting from the target lets quick notches add up: two of 80 from offset 0 head for 160, even
  // if the first glide has only reached 30.
  const float from = TargetOffset();
  const float to = Clamp(from + delta);
  if (std::fabs(to - from) < 0.01f) {
    return false;
  }
  ScrollTo(to);
  return true;
}

void ScrollView::ScrollIntoView(const UiRect& canvasRect, float margin) {
  const std::optional<UiPlace> place = PlaceOf(Object());
  Frame frame;
  if (!place || !Measure(frame) || frame.scale <= 0.0f) {
    return;
  }
  const UiRect viewport = CanvasBounds(*place);
  float shift = 0.0f;  // canvas pixels the content must move up
  // The top wins when both edges cannot fit. For a viewport from 0 to 400, a rectangle from 420 to
  // 460 and margin 10, the shift is 400 - 470 = -70, which at scale 0.5 lowers the offset by 140.
  if (canvasRect.size.y + 2.0f * margin > viewport.size.y || canvasRect.Max().y + margin > viewport.Max().y) {
    shift = viewport.Max().y - (canvasRect.Max().y + margin);
  } else if (canvasRect.min.y - margin < viewport.min.y) {
    shift = viewport.min.y - (canvasRect.min.y - margin);
  }
  if (std::fabs(shift) > 0.01f) {
    ScrollTo(Offset() + shift / frame.scale);
  }
}

bool ScrollView::TakesFocus() const {
  const RectTransform* content = content_.Get();
  if (content == nullptr) {
    return false;
  }
  // One pressable control inside is enough to refuse the focus, which can then go to that control.
  for (const Selectable* inside : content->Object().GetComponentsInChildren<Selectable>(false)) {
    if (inside != this && inside->IsPressable()) {
      return false;
    }
  }
  return MaxOffset() > 0.0f;
}

void ScrollView::BeginDrag() {
  dragging_ = true;
  gliding_ = false;
  velocity_ = 0.0f;
}

void ScrollView::DragBy(float canvasDelta) {
  Frame frame;
  if (!dragging_ || !Measure(frame) || frame.scale <= 0.0f) {
    return;
  }
  const float delta = canvasDelta / frame.scale;
  const float before = Offset();
  // The speed comes from the offset read back after clamping, so pulling against an end adds none.
  // Steady moves of 10 pixels in 0.02 seconds, 500 a second, bring the velocity from 0 to 250,
  // then to 375.
  Place(before + delta);
  const float dt = Time::UnscaledDeltaTime();
  if (dt > 0.0f) {
    // Smoothed over a few frames, so one jittery frame at the release does not set the fling.
    velocity_ = velocity_ * 0.5f + ((Offset() - before) / dt) * 0.5f;
  }
}

void ScrollView::EndDrag() {
  dragging_ = false;
  velocity_ = std::clamp(velocity_, -MAX_FLING, MAX_FLING);
}

void ScrollView::Update() {
  Selectable::Update();
  if (dragging_) {
    return;
  }
  const float dt = Time::UnscaledDeltaTime();
  if (gliding_) {
    const float now = Offset();
    // The exponential makes the pace independent of the frame rate: a 60th of a second closes
    // about 26% of the distance, and two frames half as long close the same. It never quite
    // arrives, hence the snap within half a pixel.
    const float next = now + (target_ - now) * (1.0f - std::exp(-GLIDE_RATE * dt));
    const bool arrived = std::fabs(target_ - next) < 0.5f;
    Place(arrived ? target_ : next);
    gliding_ = !arrived;
    return;
  }
  if (velocity_ != 0.0f) {
    const float before = Offset();
    const float speed = velocity_ * std::exp(-FLING_DRAG * dt);
    Place(before + speed * dt);
    // The second test ends a fling held at either end, where the speed alone would keep it going
    // until it decayed. Unhindered, a fling at 4000 falls below 30 after about 1.4 seconds.
    const bool stopped = std::fabs(speed) < FLING_STOP || std::fabs(Offset() - before) < 0.01f;
    velocity_ = stopped ? 0.0f : speed;
    return;
  }
  // The content may have changed its height: keep the offset inside the new ends.
  const float offset = Offset();
  // If content 1000 tall at offset 500 shrinks to 600 in a viewport of 400, the offset comes back
  // to 200.
  if (offset != Clamp(offset)) {
    Place(offset);
  }
}

Activity ScrollView::UpdateActivity() const {
  return dragging_ || gliding_ || velocity_ != 0.0f ? Activity::Moving() : Activity::Resting();
}

void ScrollView::OnDisable() {
  Selectable::OnDisable();
  dragging_ = false;
  gliding_ = false;
  velocity_ = 0.0f;
}

void ScrollView::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "ScrollView", Object());
  fields.String("content", [this](const std::string& path) { contentPath_ = path; });
  fields.Float("step", [this](float step) { step_ = step; });
  ConfigureSelectable(fields);
}

}  // namespace Engine
