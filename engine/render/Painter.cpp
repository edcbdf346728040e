#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

bool Near(float x, float y) { return std::fabs(x - y) < 0.01f; }

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  size_ = OutputSize();
}

Painter::~Painter() { Texture::ReleaseAllFor(renderer_); }

ScreenSize Painter::OutputSize() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return {width, height};
}

void Painter::Clear(Color color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
  quads_ = 0;
  size_ = OutputSize();
}

void Painter::DrawTexture(const Texture& texture, PixelRect source, const QuadCorners& corners, Color tint) {
  if (tint.a <= 0.0f || source.width <= 0.0f || source.height <= 0.0f) {
    return;
  }
  const ScreenSize out = size_;
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  if (maxX < 0.0f || maxY < 0.0f || minX > static_cast<float>(out.width) || minY > static_cast<float>(out.height)) {
    return;
  }
  SDL_Texture* sdlTexture = texture.ForRenderer(renderer_);
  if (sdlTexture == nullptr) {
    return;
  }
  ++quads_;
  const SDL_Color c = ToSdl(tint);
  const auto& [tl, tr, br, bl] = corners;
  const bool axisAligned = Near(tl.y, tr.y) && Near(bl.y, br.y) && Near(tl.x, bl.x) && Near(tr.x, br.x);
  if (axisAligned) {
    SDL_SetTextureColorMod(sdlTexture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sdlTexture, c.a);
    const SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                       static_cast<int>(source.height)};
    const SDL_FRect dst{minX, minY, maxX - minX, maxY - minY};
    const int flip = (tr.x < tl.x ? SDL_FLIP_HORIZONTAL : 0) | (bl.y < tl.y ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) {
      SDL_RenderCopyF(renderer_, sdlTexture, &src, &dst);
    } else {
      SDL_RenderCopyExF(renderer_, sdlTexture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
  SDL_SetTextureAlphaMod(sdlTexture, 255);
  const float w = static_cast<float>(texture.Width());
  const float h = static_cast<float>(texture.Height());
  const float u0 = source.x / w, u1 = (source.x + source.width) / w;
  const float v0 = source.y / h, v1 = (source.y + source.height) / h;
  const SDL_Vertex vertices[4] = {
      {{tl.x, tl.y}, c, {u0, v0}},
      {{tr.x, tr.y}, c, {u1, v0}},
      {{br.x, br.y}, c, {u1, v1}},
      {{bl.x, bl.y}, c, {u0, v1}},
  };
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, sdlTexture, vertices, 4, indices, 6);
}

void Painter::DrawLine(Vec2 from, Vec2 to, Color color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
}

void Painter::FillRect(Vec2 topLeft, Vec2 size, Color color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect rect{topLeft.x, topLeft.y, size.x, size.y};
  SDL_RenderFillRectF(renderer_, &rect);
}

}  // namespace Engine
