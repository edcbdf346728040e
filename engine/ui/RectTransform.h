// Places a user-interface object inside its parent's rectangle, in reference pixels:
// anchors (0..1 of the parent's rectangle) give a reference point or a stretch, the pivot
// (0..1 of its own rectangle) is the point that sits at anchoredPosition from the anchors
// and that rotation and scale turn about. The object's local rotation and scale apply;
// its local position does not (anchoredPosition is the position of a UI object).
#pragma once

#include <algorithm>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// A rectangle by its bottom-left corner and its size.
struct UiRect {
  Vec2 min;
  Vec2 size;
  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
  }
  // The overlap of two rectangles; of size 0 where they do not meet.
  UiRect Intersection(const UiRect& other) const {
    const Vec2 low{std::max(min.x, other.min.x), std::max(min.y, other.min.y)};
    const Vec2 high{std::min(Max().x, other.Max().x), std::min(Max().y, other.Max().y)};
    return {low, {std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y)}};
  }
  friend constexpr bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }
  // The size beyond what the anchors stretch; the whole size when both anchors are equal.
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 size) { sizeDelta_ = size; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }
  // A scale the screen's layout gives the object, on top of its local scale, which stays
  // free for animations (a dialog's pop, a button's bounce).
  float LayoutScale() const { return layoutScale_; }
  void SetLayoutScale(float scale) { layoutScale_ = scale; }

  // This rectangle in its own space (the pivot at the origin), given the parent's.
  UiRect RectIn(const UiRect& parent) const;
  // Maps this object's space into its parent's space (the parent's pivot at the origin).
  Affine2D MatrixIn(const UiRect& parent) const;

  // Members: "anchorMin", "anchorMax", "pivot", "size", "position".
  void Configure(const nlohmann::json& json);

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  Vec2 anchoredPosition_;
  float layoutScale_ = 1.0f;
};

}  // namespace Engine
