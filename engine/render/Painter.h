// Draws textured quads, lines and filled rectangles on one SDL renderer (a window's or an
// offscreen surface's). Coordinates are the target's pixels with the origin at the top
// left. Axis-aligned quads take the renderer's fast copy; rotated or skewed ones go
// through triangles so every transform is drawn exactly.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace Engine {

// A quad's corners on the target, in the order of the source's top-left, top-right,
// bottom-right and bottom-left corners.
using QuadCorners = std::array<Vec2, 4>;

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  ScreenSize OutputSize() const;
  void Clear(Color color);
  // source is in the texture's pixels with the origin at the top left.
  void DrawTexture(const Texture& texture, PixelRect source, const QuadCorners& corners, Color tint);
  void DrawLine(Vec2 from, Vec2 to, Color color);
  void FillRect(Vec2 topLeft, Vec2 size, Color color);

  // Quads handed to the renderer since the last Clear; quads wholly off the target are skipped.
  int QuadCount() const { return quads_; }
  SDL_Renderer* Target() const { return renderer_; }

 private:
  SDL_Renderer* renderer_;
  ScreenSize size_;  // taken at each Clear: the window may have been resized
  int quads_ = 0;
};

}  // namespace Engine
