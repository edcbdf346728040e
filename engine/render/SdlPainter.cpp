/*
 * Draws quads and lines through an SDL renderer. DrawQuad sends axis-aligned quads down a
 * rectangle copy with optional flips and the rest down a pair of triangles. For SDL's software
 * renderer the copy path may first swap in a pre-shrunk texture, then cuts the copy to the clip
 * itself. Clear begins a frame: it lifts the clip, zeroes the quad count and reads the output size
 * again.
 */
#include "engine/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

// Clamping comes first because the cast cannot hold values outside a byte; adding a half rounds to
// nearest, so 0.5 gives 128.
Uint8 ToByte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

ScreenSize RendererSize(SDL_Renderer* renderer) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  return {width, height};
}

// SDL's software renderer cuts a clipped copy's source to whole pixels itself, so a small
// picture stretched over a large area (a plain fill) would vanish: the copy is cut to the
// clip here, keeping at least one source pixel. False when nothing of it is left.
bool CutToClip(const PixelBox& box, int flip, SDL_Rect& src, SDL_FRect& dst) {
  const float left = std::max(dst.x, static_cast<float>(box.left));
  const float right = std::min(dst.x + dst.w, static_cast<float>(box.right));
  const float top = std::max(dst.y, static_cast<float>(box.top));
  const float bottom = std::min(dst.y + dst.h, static_cast<float>(box.bottom));
  // Rejecting zero sizes here also protects the divisions by dst.w and dst.h below.
  if (right <= left || bottom <= top || dst.w <= 0.0f || dst.h <= 0.0f) {
    return false;
  }
  // Maps a visible fraction of the destination to source pixels. With 8 pixels from 0, the span
  // 0.25 to 0.5 gives pixels 2 up to 4; mirrored, it becomes 0.5 to 0.75 and gives 4 up to 6.
  auto cut = [](int start, int length, float from, float to, bool mirrored, int& outStart, int& outLength) {
    if (mirrored) {
      std::swap(from, to);
      from = 1.0f - from;
      to = 1.0f - to;
    }
    int low = start + static_cast<int>(std::lround(from * static_cast<float>(length)));
    int high = start + static_cast<int>(std::lround(to * static_cast<float>(length)));
    // Both ends can round to the same pixel: a one-pixel source seen from 0.6 to 0.9 gives 1 and
    // 1, which is pulled back to pixel 0 with length 1.
    if (high <= low) {
      low = std::min(low, start + length - 1);
      high = low + 1;
    }
    outStart = low;
    outLength = high - low;
  };
  cut(src.x, src.w, (left - dst.x) / dst.w, (right - dst.x) / dst.w, (flip & SDL_FLIP_HORIZONTAL) != 0, src.x, src.w);
  cut(src.y, src.h, (top - dst.y) / dst.h, (bottom - dst.y) / dst.h, (flip & SDL_FLIP_VERTICAL) != 0, src.y, src.h);
  dst = {left, top, right - left, bottom - top};
  return true;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer), size_(RendererSize(renderer)) {
  // Lines are blended by their alpha through this mode, which is set once for the painter's
  // lifetime.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlPainter::~SdlPainter() { Texture::ReleaseAllFor(renderer_); }

void SdlPainter::Clear(Color color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  ResetClip();
  SDL_RenderClear(renderer_);
  ResetQuadCount();
  size_ = RendererSize(renderer_);
}

void SdlPainter::DrawQuad(const Texture& texture, PixelRect source, const QuadCorners& corners, Color tint) {
  SDL_Texture* sdlTexture = texture.ForRenderer(renderer_);
  if (sdlTexture == nullptr) {
    return;
  }
  const SDL_Color c = ToSdl(tint);
  const auto& [tl, tr, br, bl] = corners;
  if (IsAxisAligned(corners)) {
    const float minX = std::min(tl.x, tr.x), maxX = std::max(tl.x, tr.x);
    const float minY = std::min(tl.y, bl.y), maxY = std::max(tl.y, bl.y);
    SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                 static_cast<int>(source.height)};
    SDL_FRect dst{minX, minY, maxX - minX, maxY - minY};
    // Mirroring shows in the corner order: with tl.x at 50 and tr.x at 10, dst starts at 10, is 40
    // wide and is flipped horizontally.
    const int flip = (tr.x < tl.x ? SDL_FLIP_HORIZONTAL : 0) | (bl.y < tl.y ? SDL_FLIP_VERTICAL : 0);
    const int width = static_cast<int>(std::lround(dst.w));
    const int height = static_cast<int>(std::lround(dst.h));
    // Only shrinking is worth a copy; an enlarged copy could be far larger than the screen.
    if (software_ && width <= src.w && height <= src.h && (width != src.w || height != src.h) && width > 0 &&
        height > 0) {
      if (SDL_Texture* scaled = texture.ScaledForRenderer(renderer_, src.x, src.y, src.w, src.h, width, height)) {
        sdlTexture = scaled;
        // The shrunk texture holds just the source region, so src restarts at zero. Whole-pixel
        // positions and sizes in dst keep the copy one to one. If no such texture comes back, the
        // full one is scaled as it is drawn.
        src = {0, 0, width, height};
        dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(width), static_cast<float>(height)};
      }
    }
    // Cutting follows the swap above because src must be measured in the texture that is actually
    // drawn.
    if (software_ && Clip() && !CutToClip(*Clip(), flip, src, dst)) {
      return;
    }
    // Modulation stays on the texture between calls, so both values are set before each copy.
    SDL_SetTextureColorMod(sdlTexture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sdlTexture, c.a);
    if (flip == 0) {
      SDL_RenderCopyF(renderer_, sdlTexture, &src, &dst);
    } else {
      SDL_RenderCopyExF(renderer_, sdlTexture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  // Here the tint travels in the vertices, so modulation left by the copy path is put back to
  // neutral.
  SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
  SDL_SetTextureAlphaMod(sdlTexture, 255);
  const float w = static_cast<float>(texture.Width());
  const float h = static_cast<float>(texture.Height());
  // Geometry takes texture coordinates as fractions: x 32 and width 16 in a 64-pixel texture give
  // 0.5 and 0.75. Fractions of a source pixel survive here, while the copy path truncates them.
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

void SdlPainter::ApplyClip(const std::optional<PixelBox>& box) {
  if (!box) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // An inverted box becomes an empty rectangle, not one of negative size.
  const SDL_Rect rect{box->left, box->top, std::max(0, box->right - box->left), std::max(0, box->bottom - box->top)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlPainter::DrawLine(Vec2 from, Vec2 to, Color color) {
  const SDL_Color c = ToSdl(color);
  // Clear sets the same renderer colour, so each line has to set its own.
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
}

}  // namespace Engine
