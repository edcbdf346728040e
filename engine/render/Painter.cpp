/*
 * Does the work common to the painters before their virtual methods run: quads that cannot show
 * are dropped ahead of DrawQuad, and ApplyClip is called just when the clip really changes.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The tolerance is in pixels: edges at 10.004 and 10 count as level despite float rounding.
bool Near(float x, float y) { return std::fabs(x - y) < 0.01f; }

}  // namespace

bool IsAxisAligned(const QuadCorners& corners) {
  const auto& [tl, tr, br, bl] = corners;
  return Near(tl.y, tr.y) && Near(bl.y, br.y) && Near(tl.x, bl.x) && Near(tr.x, br.x);
}

void Painter::DrawTexture(const Texture& texture, PixelRect source, const QuadCorners& corners, Color tint) {
  if (tint.a <= 0.0f || source.width <= 0.0f || source.height <= 0.0f) {
    return;
  }
  const ScreenSize out = OutputSize();
  const PixelBox bounds = clip_.value_or(PixelBox{0, 0, out.width, out.height});
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  // This tests the bounding box, so a turned quad may pass, and be counted, though only the empty
  // corner of its box overlaps the clip.
  if (bounds.Empty() || maxX < static_cast<float>(bounds.left) || maxY < static_cast<float>(bounds.top) ||
      minX > static_cast<float>(bounds.right) || minY > static_cast<float>(bounds.bottom)) {
    return;
  }
  ++quads_;
  DrawQuad(texture, source, corners, tint);
}

void Painter::SetClip(std::optional<PixelBox> box) {
  if (box == clip_) {
    return;
  }
  clip_ = box;
  ApplyClip(clip_);
}

}  // namespace Engine
