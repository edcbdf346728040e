// A sprite: a rectangle of a texture with a pivot and a scale in pixels per scene unit.
// Rectangles and pivots are in pixels with the origin at the bottom left, so a sprite's
// depth and its bounds can be computed the same way the art was authored.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// An axis-aligned box in scene units.
struct Bounds {
  Vec2 center;
  Vec2 size;
  Vec2 Extents() const { return size * 0.5f; }
  Vec2 Min() const { return center - Extents(); }
  Vec2 Max() const { return center + Extents(); }
};

class Sprite {
 public:
  // normalizedPivot is measured from the rectangle's bottom-left corner, (0.5, 0.5) the centre.
  static std::shared_ptr<const Sprite> Create(std::shared_ptr<Texture> texture, PixelRect rect,
                                              Vec2 normalizedPivot, float pixelsPerUnit,
                                              std::string name = {});

  const std::string& Name() const { return name_; }
  const PixelRect& Rect() const { return rect_; }
  // The pivot in pixels from the rectangle's bottom-left corner.
  Vec2 Pivot() const { return {normalizedPivot_.x * rect_.width, normalizedPivot_.y * rect_.height}; }
  Vec2 NormalizedPivot() const { return normalizedPivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // The sprite's extent in its object's local space, in scene units.
  Bounds LocalBounds() const;
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

  // How many sprites are alive now (the memory check compares it across scene loads).
  static std::size_t LiveCount();

  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

 private:
  Sprite();

  std::shared_ptr<Texture> texture_;
  PixelRect rect_;
  Vec2 normalizedPivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
  std::string name_;
};

}  // namespace Engine
