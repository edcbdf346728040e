/*
 * Converts between screen pixels and canvas units and keeps the list of enabled canvases for
 * drawing. Sizes, rectangles and conversions all derive from the scale of the current screen and
 * are worked out anew on each call, so nothing has to be refreshed after a resize.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/SafeArea.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"
#include "engine/ui/PointerDispatcher.h"

namespace Engine {
namespace {

// The pointers are not owned: OnEnable adds one and OnDisable removes it, so a canvas must be
// disabled before it is destroyed.
std::vector<Canvas*>& LiveCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

bool InsideAnotherCanvas(const Canvas& canvas) {
  for (const SceneObject* node = canvas.Object().Parent(); node != nullptr; node = node->Parent()) {
    // An outer canvas that is switched off does not count, so the inner one is then listed by
    // itself.
    if (const Canvas* outer = node->GetComponent<Canvas>(); outer != nullptr && outer->IsActiveAndEnabled()) {
      return true;
    }
  }
  return false;
}

}  // namespace

float Canvas::ScaleFor(ScreenSize screen) {
  const bool upright = IsUpright(screen);
  // The smaller ratio wins, so the whole reference area fits: ratios of 1.5 and 1.2 give 1.2, and
  // the wider axis shows more units. A screen without area falls back to 1, since callers divide
  // by the scale.
  const float scale = std::min(static_cast<float>(screen.width) / (upright ? UPRIGHT_REFERENCE_WIDTH : REFERENCE_WIDTH),
                               static_cast<float>(screen.height) / (upright ? UPRIGHT_REFERENCE_HEIGHT : REFERENCE_HEIGHT));
  return scale > 0.0f ? scale : 1.0f;
}

float Canvas::Scale() const { return ScaleFor(Runtime::Current().GetScreenSize()); }

Vec2 Canvas::Size() const {
  const ScreenSize screen = Runtime::Current().GetScreenSize();
  const float scale = Scale();
  return {static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
}

UiRect Canvas::Rect() const {
  const Vec2 size = Size();
  // The origin is the centre: a canvas of 200 by 100 starts at (-100, -50).
  return {size * -0.5f, size};
}

UiRect Canvas::SafeRect() const {
  const UiRect whole = Rect();
  const Insets insets = SafeArea::InScreenPixels();
  const float toCanvas = 1.0f / Scale();
  const Vec2 low{insets.left * toCanvas, insets.bottom * toCanvas};
  const Vec2 high{insets.right * toCanvas, insets.top * toCanvas};
  // Insets larger than the canvas give an empty rectangle, not a negative size.
  const Vec2 size{std::max(0.0f, whole.size.x - low.x - high.x), std::max(0.0f, whole.size.y - low.y - high.y)};
  return {whole.min + low, size};
}

// Only the scale changes; the origin is not moved to the centre that Rect uses.
Vec2 Canvas::FromScreen(Vec2 pixels) const { return pixels * (1.0f / Scale()); }

std::vector<Canvas*> Canvas::InDrawOrder() {
  std::vector<Canvas*> ordered;
  for (Canvas* canvas : LiveCanvases()) {
    if (!InsideAnotherCanvas(*canvas)) {
      ordered.push_back(canvas);
    }
  }
  // Canvases of equal order keep the sequence in which they were enabled, so enabling one again
  // puts it after its equals.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Canvas* x, const Canvas* y) { return x->order_ < y->order_; });
  return ordered;
}

void Canvas::OnEnable() {
  LiveCanvases().push_back(this);
  Runtime::Current().Service<PointerDispatcher>();
}

void Canvas::OnDisable() { std::erase(LiveCanvases(), this); }

void Canvas::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "Canvas", Object());
  fields.Int("order", [this](int order) { order_ = order; });
}

}  // namespace Engine
