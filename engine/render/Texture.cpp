#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/files/Files.h"
#include "engine/render/Shrinking.h"
#include "engine/render/TextureLimits.h"

namespace Engine {
namespace {

// Every texture alive, so a renderer that goes away can take its copies with it.
// Kept for the whole run: cached textures may outlive every other static at exit.
std::vector<const Texture*>& LiveTextures() {
  static auto* live = new std::vector<const Texture*>();
  return *live;
}

void InitDecoders() {
  static const bool initialised = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)initialised;
}

// One pixel format for everything keeps blits on SDL's fast paths.
SDL_Surface* ToDrawingFormat(SDL_Surface* decoded) {
  if (decoded == nullptr || decoded->format->format == SDL_PIXELFORMAT_ARGB8888) {
    return decoded;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  return converted;
}

std::shared_ptr<Texture> FromDecoded(SDL_Surface* decoded, std::string& error) {
  SDL_Surface* surface = ToDrawingFormat(decoded);
  if (surface == nullptr) {
    error = IMG_GetError();
    return nullptr;
  }
  return Texture::FromSurface(surface);
}

}  // namespace

Texture::Texture(SDL_Surface* surface) : surface_(surface), width_(surface->w), height_(surface->h) {
  LiveTextures().push_back(this);
}

Texture::~Texture() {
  std::erase(LiveTextures(), this);
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  if (scaled_.texture != nullptr) {
    SDL_DestroyTexture(scaled_.texture);
  }
  SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::byte> bytes, std::string& error) {
  if (const std::optional<PictureSize> size = ReadPictureSize(bytes)) {
    if (std::string problem = SizeProblem(*size); !problem.empty()) {
      error = "refused: " + problem;
      return nullptr;
    }
  }
  InitDecoders();
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  return FromDecoded(IMG_Load_RW(stream, 1), error);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string& error) {
  // The size of the largest picture a texture takes, uncompressed: no real file comes near.
  constexpr std::size_t MAX_FILE_BYTES = std::size_t{256} << 20;
  std::vector<std::uint8_t> bytes;
  if (Files::Read(path, bytes, MAX_FILE_BYTES, error) != Files::ReadOutcome::Read) {
    return nullptr;
  }
  return Decode(bytes, error);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint32_t> argb) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    return nullptr;
  }
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    std::copy_n(argb.begin() + static_cast<std::ptrdiff_t>(y) * width, width, row);
  }
  return FromSurface(surface);
}

std::uint32_t Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return 0;
  }
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  std::uint32_t raw = 0;
  std::memcpy(&raw, row + x * surface_->format->BytesPerPixel, surface_->format->BytesPerPixel);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(raw, surface_->format, &r, &g, &b, &a);
  return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
}

bool Texture::SavePng(const std::string& path, std::string& error) const {
  // Encoded in memory first: SDL_image's own file writing ignores a failed last flush, so a
  // full disk left an empty picture behind a success.
  std::vector<std::uint8_t> png;
  SDL_RWops* sink = SDL_AllocRW();
  if (sink == nullptr) {
    error = SDL_GetError();
    return false;
  }
  // SDL_AllocRW leaves every callback unset.
  sink->hidden.unknown.data1 = &png;
  sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
  sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return SDL_SetError("a PNG in memory cannot seek"); };
  sink->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
  sink->write = [](SDL_RWops* context, const void* data, std::size_t size, std::size_t count) -> std::size_t {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context->hidden.unknown.data1);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), begin, begin + size * count);
    return count;
  };
  sink->close = [](SDL_RWops* context) -> int {
    SDL_FreeRW(context);
    return 0;
  };
  if (IMG_SavePNG_RW(surface_, sink, 1) != 0) {
    error = IMG_GetError();
    return false;
  }
  return Files::Write(path, png, error);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  return std::shared_ptr<Texture>(new Texture(surface));
}

SDL_Texture* Texture::ForRenderer(SDL_Renderer* renderer) const {
  if (texture_ != nullptr && owner_ == renderer) {
    return texture_;
  }
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
  owner_ = renderer;
  if (texture_ != nullptr) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  }
  return texture_;
}

SDL_Texture* Texture::ScaledForRenderer(SDL_Renderer* renderer, int x, int y, int sourceWidth, int sourceHeight,
                                        int width, int height) const {
  Scaled& cached = scaled_;
  if (cached.texture != nullptr && cached.owner == renderer && cached.x == x && cached.y == y &&
      cached.sourceWidth == sourceWidth && cached.sourceHeight == sourceHeight && cached.width == width &&
      cached.height == height) {
    return cached.texture;
  }
  if (cached.texture != nullptr) {
    SDL_DestroyTexture(cached.texture);
    cached.texture = nullptr;
  }
  SDL_Surface* resized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (resized == nullptr) {
    return nullptr;
  }
  SDL_Rect source{x, y, sourceWidth, sourceHeight};
  if (SDL_SoftStretchLinear(surface_, &source, resized, nullptr) == 0) {
    cached = {x, y, sourceWidth, sourceHeight, width, height, SDL_CreateTextureFromSurface(renderer, resized), renderer};
    if (cached.texture != nullptr) {
      SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
  }
  SDL_FreeSurface(resized);
  return cached.texture;
}

const PixelImage& Texture::Premultiplied() const {
  if (!premultiplied_.pixels.empty() || width_ == 0 || height_ == 0) {
    return premultiplied_;
  }
  premultiplied_.width = width_;
  premultiplied_.height = height_;
  // Row by row on 0xAARRGGBB pixels: asking SDL for each pixel's colour costs more than
  // the drawing of a whole frame.
  SDL_Surface* argb = surface_->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface_
                          : SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) {
    return premultiplied_;
  }
  premultiplied_.pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  std::uint32_t* out = premultiplied_.pixels.data();
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t pixel = row[x];
      const std::uint32_t a = pixel >> 24;
      if (a == 255u || a == 0u) {
        *out++ = a == 0u ? 0u : pixel;
        continue;
      }
      auto scale = [a](std::uint32_t channel) { return (channel * a + 127) / 255; };
      *out++ = (a << 24) | (scale((pixel >> 16) & 0xffu) << 16) | (scale((pixel >> 8) & 0xffu) << 8) |
               scale(pixel & 0xffu);
    }
  }
  if (argb != surface_) {
    SDL_FreeSurface(argb);
  }
  return premultiplied_;
}

std::shared_ptr<const PixelImage> Texture::PremultipliedScaled(int x, int y, int sourceWidth, int sourceHeight,
                                                               int width, int height) const {
  // A bobbing sprite alternates between sizes, and a framed button is nine regions of one
  // picture, each at its own size: the last few sizes of each region are kept, so nine
  // regions do not thrash a count meant for one.
  constexpr std::size_t SIZES_PER_REGION = 4;
  constexpr std::size_t KEPT_COPIES = 64;
  for (std::size_t i = 0; i < scaledImages_.size(); ++i) {
    const ScaledImage& entry = scaledImages_[i];
    if (entry.x == x && entry.y == y && entry.sourceWidth == sourceWidth && entry.sourceHeight == sourceHeight &&
        entry.image->width == width && entry.image->height == height) {
      std::rotate(scaledImages_.begin(), scaledImages_.begin() + static_cast<std::ptrdiff_t>(i),
                  scaledImages_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return scaledImages_.front().image;
    }
  }
  auto image = std::make_shared<const PixelImage>(Shrunk(Premultiplied(), x, y, sourceWidth, sourceHeight, width, height));
  scaledImages_.insert(scaledImages_.begin(), {x, y, sourceWidth, sourceHeight, image});
  std::size_t sizes = 0;
  for (const ScaledImage& entry : scaledImages_) {
    sizes += entry.x == x && entry.y == y && entry.sourceWidth == sourceWidth && entry.sourceHeight == sourceHeight;
  }
  if (sizes > SIZES_PER_REGION) {
    const auto oldest = std::find_if(scaledImages_.rbegin(), scaledImages_.rend(), [&](const ScaledImage& entry) {
      return entry.x == x && entry.y == y && entry.sourceWidth == sourceWidth && entry.sourceHeight == sourceHeight;
    });
    scaledImages_.erase(std::next(oldest).base());
  }
  if (scaledImages_.size() > KEPT_COPIES) {
    scaledImages_.pop_back();
  }
  return image;
}

std::size_t Texture::LiveCount() { return LiveTextures().size(); }

void Texture::ReleaseAllFor(SDL_Renderer* renderer) {
  for (const Texture* texture : LiveTextures()) {
    if (texture->owner_ == renderer && texture->texture_ != nullptr) {
      SDL_DestroyTexture(texture->texture_);
      texture->texture_ = nullptr;
      texture->owner_ = nullptr;
    }
    if (texture->scaled_.owner == renderer && texture->scaled_.texture != nullptr) {
      SDL_DestroyTexture(texture->scaled_.texture);
      texture->scaled_ = {};
    }
  }
}

}  // namespace Engine
