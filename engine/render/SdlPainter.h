// A painter on an SDL renderer (the window's). Axis-aligned quads take the renderer's
// copy; rotated or skewed ones go through triangles so every transform is drawn exactly.
#pragma once

#include "engine/render/Painter.h"

struct SDL_Renderer;

namespace Engine {

class SdlPainter : public Painter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  ScreenSize OutputSize() const override { return size_; }
  void Clear(Color color) override;
  void DrawLine(Vec2 from, Vec2 to, Color color) override;

 protected:
  void DrawQuad(const Texture& texture, PixelRect source, const QuadCorners& corners, Color tint) override;
  void ApplyClip(const std::optional<PixelBox>& box) override;

 private:
  SDL_Renderer* renderer_;
  bool software_ = false;  // SDL's software renderer scales slowly: sprites are pre-scaled for it
  ScreenSize size_;        // taken at each Clear: the window may have been resized
};

}  // namespace Engine
