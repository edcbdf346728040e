// A painter on a picture in memory (0xAARRGGBB pixels, opaque), used for offscreen frames:
// screenshots, the reference-image test and the headless benchmarks. Textures are drawn
// premultiplied and pre-scaled to the size they are shown at, and the blending runs four
// pixels at a time, so a crowded frame stays fast without a graphics card.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Painter.h"

namespace Engine {

class SoftwarePainter : public Painter {
 public:
  // pitch: bytes from one row to the next. The pixels are not owned.
  SoftwarePainter(std::uint32_t* pixels, int width, int height, int pitch);

  ScreenSize OutputSize() const override { return {width_, height_}; }
  void Clear(Color color) override;
  void DrawLine(Vec2 from, Vec2 to, Color color) override;

 protected:
  void DrawQuad(const Texture& texture, PixelRect source, const QuadCorners& corners, Color tint) override;

 private:
  std::uint32_t* Row(int y) const;
  void Blit(const PixelImage& image, int left, int top, bool flipX, bool flipY, Color tint);
  void Map(const PixelImage& image, const QuadCorners& corners, Color tint);

  std::vector<std::uint32_t> scratch_;  // one row of samples, kept to save allocations
  std::uint32_t* pixels_;
  int width_;
  int height_;
  int pitch_;
};

}  // namespace Engine
