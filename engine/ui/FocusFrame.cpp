#include "engine/ui/FocusFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine::FocusFrame {
namespace {

// The picture has two of its pixels to a reference pixel, so it stays smooth on screens
// up to twice the reference size.
constexpr int TEXELS_PER_PIXEL = 2;
constexpr int CORNER = 48;        // picture pixels of each corner part
constexpr int SIDE = 2 * CORNER + 4;
constexpr float INSET = 16.0f;    // from the picture's edge to the ring's middle
constexpr float RADIUS = 30.0f;   // of the ring's middle line
constexpr float HALF_STROKE = 6.0f;
constexpr float SHADOW = 11.0f;   // how far the dark edge reaches past the ring

// Distance from the ring's middle line (a rounded rectangle), negative inside it.
float RingDistance(float x, float y) {
  const float half = SIDE * 0.5f;
  const float box = half - INSET - RADIUS;
  const float qx = std::fabs(x - half) - box;
  const float qy = std::fabs(y - half) - box;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - RADIUS;
}

std::shared_ptr<Texture> MakePicture() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SIDE * SIDE));
  for (int y = 0; y < SIDE; ++y) {
    for (int x = 0; x < SIDE; ++x) {
      const float d = RingDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float ring = std::clamp(HALF_STROKE + 0.5f - std::fabs(d), 0.0f, 1.0f);
      const float beyond = std::max(std::fabs(d) - HALF_STROKE, 0.0f) / (d > 0.0f ? SHADOW : SHADOW * 0.5f);
      const float fade = std::max(0.0f, 1.0f - beyond);
      const float shade = (d > 0.0f ? 0.5f : 0.3f) * fade * fade;
      // White ring over a black shade, straight alpha.
      const float alpha = ring + shade * (1.0f - ring);
      const float white = alpha > 0.0f ? ring / alpha : 0.0f;
      auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
      const std::uint32_t grey = byte(white);
      pixels[static_cast<std::size_t>(y * SIDE + x)] = (byte(alpha) << 24) | (grey << 16) | (grey << 8) | grey;
    }
  }
  return Texture::FromPixels(SIDE, SIDE, pixels);
}

const Texture& Picture() {
  static const std::shared_ptr<Texture> picture = MakePicture();
  return *picture;
}

}  // namespace

void Draw(const UiCanvasView& view, const UiRect& around, float opacity) {
  const float reach = PADDING + INSET / TEXELS_PER_PIXEL;
  const float left = (around.min.x - reach) * view.scale;
  const float right = (around.Max().x + reach) * view.scale;
  const float top = view.targetHeight - (around.Max().y + reach) * view.scale;
  const float bottom = view.targetHeight - (around.min.y - reach) * view.scale;
  const float corner = std::min({static_cast<float>(CORNER) / TEXELS_PER_PIXEL * view.scale, (right - left) * 0.5f,
                                 (bottom - top) * 0.5f});
  const float xs[] = {left, left + corner, right - corner, right};
  const float ys[] = {top, top + corner, bottom - corner, bottom};
  constexpr float SOURCE[] = {0.0f, CORNER, SIDE - CORNER, SIDE};
  Color tint = TINT;
  tint.a *= opacity;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const PixelRect source{SOURCE[column], SOURCE[row], SOURCE[column + 1] - SOURCE[column],
                             SOURCE[row + 1] - SOURCE[row]};
      const QuadCorners corners = {Vec2{xs[column], ys[row]}, Vec2{xs[column + 1], ys[row]},
                                   Vec2{xs[column + 1], ys[row + 1]}, Vec2{xs[column], ys[row + 1]}};
      if (corners[1].x - corners[0].x > 0.0f && corners[3].y - corners[0].y > 0.0f) {
        view.painter.DrawTexture(Picture(), source, corners, tint);
      }
    }
  }
}

}  // namespace Engine::FocusFrame
