// Something the user interface draws inside its object's rectangle: an image or a label.
// Its colour (alpha = opacity) is multiplied by the tint a button or toggle gives it to
// show its state, and by the opacity of the canvas groups above it. A raycast target
// catches the pointer: it counts for "pointer over a control" and passes presses to the
// nearest button or toggle on its object or above it.
#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Painter.h"
#include "engine/ui/UiTree.h"

namespace Engine {

// What a graphic draws with: the painter and the canvas's scale to its pixels.
struct UiCanvasView {
  Painter& painter;
  float scale;         // target pixels per reference pixel
  float targetHeight;  // target pixels, to turn the canvas's bottom-left origin into the top-left one

  Vec2 ToTarget(const Affine2D& toCanvas, Vec2 local) const {
    const Vec3 p = toCanvas.Apply({local.x, local.y, 0.0f});
    return {p.x * scale, targetHeight - p.y * scale};
  }
  // The target's pixels of an upright rectangle in canvas space; neighbouring rectangles
  // share their edge pixels' boundary, so nothing falls between them.
  PixelBox ToTargetBox(const UiRect& canvasRect) const {
    const Vec2 hi = canvasRect.Max();
    auto pixel = [](float v) { return static_cast<int>(std::lround(v)); };
    return {pixel(canvasRect.min.x * scale), pixel(targetHeight - hi.y * scale), pixel(hi.x * scale),
            pixel(targetHeight - canvasRect.min.y * scale)};
  }
};

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  virtual void Draw(const UiCanvasView& view, const UiPlace& place) = 0;

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
  Color DrawColor(const UiPlace& place) const {
    Color color = color_ * tint_;
    color.a *= place.alpha;
    return color;
  }

 private:
  Color color_;
  Color tint_;
  bool raycastTarget_;
};

}  // namespace Engine
