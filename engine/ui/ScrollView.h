// A viewport on content taller than itself, scrolled up and down: by the mouse wheel over
// it, by a drag that starts on it (once the pointer has moved DRAG_THRESHOLD from the
// press it scrolls, and the control under the press is not clicked; let go while moving,
// it glides on and slows down), and by the keyboard focus (a control the focus moves to is
// scrolled into view; a view whose content has no controls takes the focus itself and the
// up and down arrows scroll it). The offset is clamped at both ends. It clips nothing by
// itself: a RectMask on the same object hides what lies outside. It moves on real time, so
// it scrolls in a paused game too.
//
// The content is a child's RectTransform; its top at the viewport's top is offset 0.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class ScrollView : public Selectable {
 public:
  static constexpr float DRAG_THRESHOLD = 10.0f;  // reference pixels

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }

  // Reference pixels scrolled down from the top, and the most there is.
  float Offset() const;
  float MaxOffset() const;
  // Where a glide is heading (the offset itself when still).
  float TargetOffset() const { return gliding_ ? target_ : Offset(); }
  // Jumps to an offset, clamped; stops any glide.
  void SetOffset(float offset);
  // Glides to an offset, clamped.
  void ScrollTo(float offset);
  // Glides by delta from where it is heading; false when already at that end.
  bool ScrollBy(float delta);
  // Glides so that a rectangle in canvas space lies inside the viewport with margin around
  // it (its top when it is taller than the viewport).
  void ScrollIntoView(const UiRect& canvasRect, float margin);

  // Reference pixels per wheel notch and per arrow key press.
  float Step() const { return step_; }
  void SetStep(float step) { step_ = step; }

  bool TakesFocus() const override;
  void Click() override {}

  // Called by the pointer dispatcher with canvas pixels.
  void BeginDrag();
  void DragBy(float canvasDelta);
  void EndDrag();
  bool IsDragging() const { return dragging_; }

  // Members: "content" (a child path), "step", "interactable".
  void Configure(const nlohmann::json& json);

 protected:
  void Awake() override;
  void Update() override;
  Activity UpdateActivity() const override;
  void OnDisable() override;

 private:
  struct Frame {
    UiRect viewport;  // in the view's own space
    float contentTop;
    float contentHeight;
    float scale;  // canvas pixels per pixel of the view's space, upright
  };
  bool Measure(Frame& frame) const;
  // Moves the content to an offset, clamped; leaves glides and flings alone.
  void Place(float offset);
  float Clamp(float offset) const;

  Ref<RectTransform> content_;
  std::string contentPath_;
  float step_ = 80.0f;
  float target_ = 0.0f;
  bool gliding_ = false;
  bool dragging_ = false;
  float velocity_ = 0.0f;  // reference pixels a second, after a drag
};

}  // namespace Engine
