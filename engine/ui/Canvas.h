// The root of a user interface, laid out in reference pixels: 1280 x 800 scaled to the
// screen by the largest factor that still shows all of it, so the layout keeps its aspect
// and a wider or taller screen adds room at the sides or the top and bottom. A screen
// taller than wide (a phone held upright) has its own frame of 640 x 1136, the narrowest
// phone at two reference pixels to a window pixel, so that controls made for the wide
// frame keep a size a finger can hit. Canvases are drawn over the scene by their sorting
// order, then in the order they were enabled.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Canvas : public Component {
 public:
  static constexpr float REFERENCE_WIDTH = 1280.0f;
  static constexpr float REFERENCE_HEIGHT = 800.0f;
  static constexpr float UPRIGHT_REFERENCE_WIDTH = 640.0f;
  static constexpr float UPRIGHT_REFERENCE_HEIGHT = 1136.0f;

  // Whether a screen of this size is laid out in the upright frame.
  static bool IsUpright(ScreenSize screen) { return screen.height > screen.width; }

  // Screen pixels per reference pixel on a screen of this size.
  static float ScaleFor(ScreenSize screen);
  float Scale() const;
  // The canvas in reference pixels: at least 1280 x 800, the screen's shape.
  Vec2 Size() const;
  // The canvas rectangle in its own space (the centre at the origin).
  UiRect Rect() const;
  // The part of Rect() outside the screen's safe-area insets (SafeArea.h).
  UiRect SafeRect() const;
  // Canvas space (reference pixels, origin at the screen's bottom left) from pointer pixels.
  Vec2 FromScreen(Vec2 pixels) const;

  int SortingOrder() const { return order_; }
  void SetSortingOrder(int order) { order_ = order; }

  // Enabled top-level canvases (none inside another canvas), in draw order.
  static std::vector<Canvas*> InDrawOrder();

  // Members: "order".
  void Configure(const nlohmann::json& json);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int order_ = 0;
};

}  // namespace Engine
