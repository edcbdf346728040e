// Draws textured quads and lines on a target: a window through SDL's renderer
// (SdlPainter) or a picture in memory (SoftwarePainter). Coordinates are the target's
// pixels with the origin at the top left.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

// A quad's corners on the target, in the order of the source's top-left, top-right,
// bottom-right and bottom-left corners.
using QuadCorners = std::array<Vec2, 4>;

class Painter {
 public:
  virtual ~Painter() = default;

  virtual ScreenSize OutputSize() const = 0;
  virtual void Clear(Color color) = 0;
  // source is in the texture's pixels with the origin at the top left. Quads wholly off
  // the target, or fully transparent, are skipped.
  void DrawTexture(const Texture& texture, PixelRect source, const QuadCorners& corners, Color tint);
  virtual void DrawLine(Vec2 from, Vec2 to, Color color) = 0;
  // Completes what was asked since the last Clear; a painter may hold its work until then.
  virtual void Finish() {}

  // Quads drawn since the last Clear.
  int QuadCount() const { return quads_; }

 protected:
  virtual void DrawQuad(const Texture& texture, PixelRect source, const QuadCorners& corners, Color tint) = 0;
  void ResetQuadCount() { quads_ = 0; }

 private:
  int quads_ = 0;
};

// Whether the quad is a plain rectangle on the target (no turn, no skew).
bool IsAxisAligned(const QuadCorners& corners);

}  // namespace Engine
