// Draws textured quads and lines on a target: a window through SDL's renderer
// (SdlPainter) or a picture in memory (SoftwarePainter). Coordinates are the target's
// pixels with the origin at the top left.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

// A quad's corners on the target, in the order of the source's top-left, top-right,
// bottom-right and bottom-left corners.
using QuadCorners = std::array<Vec2, 4>;

// A rectangle of the target's pixels: left and top inside, right and bottom just outside.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  friend constexpr bool operator==(const PixelBox&, const PixelBox&) = default;
};

class Painter {
 public:
  virtual ~Painter() = default;

  virtual ScreenSize OutputSize() const = 0;
  virtual void Clear(Color color) = 0;
  // source is in the texture's pixels with the origin at the top left. Quads wholly off
  // the target, or fully transparent, are skipped.
  void DrawTexture(const Texture& texture, PixelRect source, const QuadCorners& corners, Color tint);
  virtual void DrawLine(Vec2 from, Vec2 to, Color color) = 0;
  // Keeps what is drawn from now on inside box (nullopt: the whole target), until the next
  // SetClip or Clear.
  void SetClip(std::optional<PixelBox> box);
  const std::optional<PixelBox>& Clip() const { return clip_; }
  // Completes what was asked since the last Clear; a painter may hold its work until then.
  virtual void Finish() {}

  // Quads drawn since the last Clear.
  int QuadCount() const { return quads_; }

 protected:
  virtual void DrawQuad(const Texture& texture, PixelRect source, const QuadCorners& corners, Color tint) = 0;
  void ResetQuadCount() { quads_ = 0; }
  virtual void ApplyClip(const std::optional<PixelBox>& box) = 0;
  // For Clear: a new frame starts unclipped.
  void ResetClip() { SetClip(std::nullopt); }

 private:
  int quads_ = 0;
  std::optional<PixelBox> clip_;
};

// Whether the quad is a plain rectangle on the target (no turn, no skew).
bool IsAxisAligned(const QuadCorners& corners);

}  // namespace Engine
