/*
 * Turns the gap between the canvas's whole and safe rectangles into a size and position for this
 * object, on enabling and on each update, and leaves it alone unless its parent holds a Canvas.
 */
#include "engine/ui/SafeAreaFit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void SafeAreaFit::OnEnable() { Fit(); }

void SafeAreaFit::Update() { Fit(); }

// The insets change with the screen's size or shape, which comes with a window event.
Activity SafeAreaFit::UpdateActivity() const { return Activity::Resting(); }

void SafeAreaFit::Fit() {
  auto* rect = Object().GetComponent<RectTransform>();
  const SceneObject* parent = Object().Parent();
  const Canvas* canvas = parent != nullptr ? parent->GetComponent<Canvas>() : nullptr;
  if (rect == nullptr || canvas == nullptr) {
    return;
  }
  const UiRect whole = canvas->Rect();
  const UiRect safe = canvas->SafeRect();
  const Vec2 low = safe.min - whole.min;
  const Vec2 high = whole.Max() - safe.Max();
  const Vec2 pivot = rect->Pivot();
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({-(low.x + high.x), -(low.y + high.y)});
  // The pivot takes its share of the shrinking: insets of 40 and 0 with pivot 0.5 give 40 - 20 =
  // 20.
  rect->SetAnchoredPosition({low.x - pivot.x * (low.x + high.x), low.y - pivot.y * (low.y + high.y)});
}

}  // namespace Engine
