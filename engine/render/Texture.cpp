/*
 * Turns picture bytes, files or raw pixels into textures, and keeps each picture in one or more
 * forms: an SDL surface with straight alpha, premultiplied pixels, and copies on a renderer. A
 * background decode knows its size from the header at once. Its pixels stay in pending_ until
 * FinishDecoding takes them up, which the methods that need pixels call first with waiting on.
 * Calls convert between the forms when asked and may free the one they started from, so a surface
 * pointer got earlier can be dead after Pixels or ForRenderer. A surface freed because the
 * graphics card has a copy is read again from file_ when next needed.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Shrinking.h"
#include "engine/render/TextureLimits.h"

namespace Engine {
namespace {

// Every texture alive, so a renderer that goes away can take its copies with it.
// Kept for the whole run: cached textures may outlive every other static at exit.
std::vector<const Texture*>& LiveTextures() {
  // The list has no lock, so textures must not be made or destroyed on two threads at once.
  static auto* live = new std::vector<const Texture*>();
  return *live;
}

// Null, a failed decode, passes through as null, leaving the caller's error text to tell why;
// otherwise the new texture owns the surface.
std::shared_ptr<Texture> FromDecoded(SDL_Surface* surface) {
  return surface != nullptr ? Texture::FromSurface(surface) : nullptr;
}

// The colour a premultiplied pixel holds, as near as it holds it.
std::uint32_t Unpremultiplied(std::uint32_t pixel) {
  // At alpha 0 no colour is left to recover, and at 255 the pixel is already straight; returning
  // early also avoids dividing by zero.
  const std::uint32_t a = pixel >> 24;
  if (a == 0u || a == 255u) {
    return a == 0u ? 0u : pixel;
  }
  // Adding a / 2 rounds to nearest: alpha 128 with channel 64 gives (16320 + 64) / 128 = 128. The
  // cap matters for a channel above its alpha: 130 at alpha 128 would give 259 and spill into the
  // channel next to it.
  auto channel = [a](std::uint32_t value) { return std::min(255u, (value * 255u + a / 2) / a); };
  return (a << 24) | (channel((pixel >> 16) & 0xffu) << 16) | (channel((pixel >> 8) & 0xffu) << 8) |
         channel(pixel & 0xffu);
}

// Read each time a background decode starts, so a change does not reach pictures already under
// way.
bool& PremultiplyingWhenDecoding() {
  static bool premultiplying = false;
  return premultiplying;
}

// The size of the largest picture a texture takes, uncompressed: no real file comes near.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{256} << 20;

}  // namespace

// Takes over the surface, which must not be null: its size is read here and the destructor frees
// it.
Texture::Texture(SDL_Surface* surface) : surface_(surface), width_(surface->w), height_(surface->h) {
  LiveTextures().push_back(this);
}

// The size is fixed before any pixel exists, so layout can use it while the worker decodes;
// FinishDecoding holds the decoded picture to it.
Texture::Texture(int width, int height, std::shared_ptr<PendingPicture> pending,
                 std::function<void(const std::string&)> failed)
    : pending_(std::move(pending)), failed_(std::move(failed)), width_(width), height_(height) {
  LiveTextures().push_back(this);
}

Texture::~Texture() {
  std::erase(LiveTextures(), this);
  if (pending_) {
    pending_->Abandon();
  }
  // SDL_DestroyRenderer frees the textures made on it, so ReleaseAllFor must have cleared these
  // pointers before a renderer goes, or they would be destroyed twice.
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  if (scaled_.texture != nullptr) {
    SDL_DestroyTexture(scaled_.texture);
  }
  // SDL_FreeSurface accepts null, which surface_ is while the picture is pending, held
  // premultiplied or only on the renderer.
  SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::byte> bytes, std::string& error) {
  // The size is checked from the header, before memory is spent on the pixels. When no size can be
  // read, the decoder itself decides.
  if (const std::optional<PictureSize> size = ReadPictureSize(bytes)) {
    if (std::string problem = SizeProblem(*size); !problem.empty()) {
      error = "refused: " + problem;
      return nullptr;
    }
  }
  return FromDecoded(DecodeSurface(bytes, error));
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (Files::Read(path, bytes, MAX_FILE_BYTES, error) != Files::ReadOutcome::Read) {
    return nullptr;
  }
  std::shared_ptr<Texture> texture = Decode(bytes, error);
  if (texture) {
    // Remembering the path is what lets KeepOnlyOn free the surface later, since Surface can then
    // read it again.
    texture->file_ = path;
  }
  return texture;
}

std::shared_ptr<Texture> Texture::LoadFileInBackground(const std::string& path, std::string& error,
                                                       std::function<void(const std::string&)> failed) {
  // Only the decoding is left to a worker; the file is read here, so a missing file is reported
  // through error at once.
  std::vector<std::uint8_t> bytes;
  if (Files::Read(path, bytes, MAX_FILE_BYTES, error) != Files::ReadOutcome::Read) {
    return nullptr;
  }
  return DecodeInBackground(std::move(bytes), error, std::move(failed), false, path);
}

std::shared_ptr<Texture> Texture::DecodeInBackground(std::vector<std::uint8_t> bytes, std::string& error,
                                                     std::function<void(const std::string&)> failed, bool first,
                                                     std::string file) {
  const std::optional<PictureSize> size = ReadPictureSize(std::as_bytes(std::span(bytes)));
  std::shared_ptr<Texture> texture;
  // A header that is unreadable or refused goes through Decode on the calling thread, so the
  // failure comes back as null and error. Once a decode has started, a failure arrives through the
  // failed callback instead.
  if (!size || !SizeProblem(*size).empty() || size->width <= 0 || size->height <= 0) {
    texture = Decode(bytes, error);
  } else {
    texture = std::shared_ptr<Texture>(
        new Texture(static_cast<int>(size->width), static_cast<int>(size->height),
                    PendingPicture::Start(std::move(bytes), PremultiplyingWhenDecoding(),
                                          first ? DecodeOrder::First : DecodeOrder::AsAsked),
                    std::move(failed)));
  }
  if (texture) {
    texture->file_ = std::move(file);
  }
  return texture;
}

void Texture::PremultiplyWhenDecoding(bool premultiply) { PremultiplyingWhenDecoding() = premultiply; }

// Returns whether decoding is over, not whether it succeeded: a failed picture also gives true and
// simply has no pixels. Without wait it returns false while the worker is still busy. The failed
// callback runs here, on the thread that asks.
bool Texture::FinishDecoding(bool wait) const {
  if (!pending_) {
    return true;
  }
  if (!wait && !pending_->Finished()) {
    return false;
  }
  std::string error;
  PixelImage premultiplied;
  SDL_Surface* surface = pending_->Take(error, premultiplied);
  // Cleared before the callback runs, so a callback that asks this texture for pixels returns at
  // once instead of taking the result twice.
  pending_.reset();
  // A worker that premultiplies hands over those pixels alone.
  const bool decoded = surface != nullptr || !premultiplied.pixels.empty();
  const int width = surface != nullptr ? surface->w : premultiplied.width;
  const int height = surface != nullptr ? surface->h : premultiplied.height;
  // Callers already have the header's size and pixels are indexed by it: a picture of 64 x 32
  // under a header of 64 x 64 would be read past its end from row 32 on.
  const bool fits = width == width_ && height == height_;
  if (decoded && fits && surface != nullptr) {
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    surface_ = surface;
  } else if (decoded && fits) {
    premultiplied_ = std::make_shared<const PixelImage>(std::move(premultiplied));
  } else {
    if (decoded) {
      error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, not the " +
              std::to_string(width_) + " x " + std::to_string(height_) + " its header gives";
      SDL_FreeSurface(surface);
    }
    if (failed_) {
      failed_(error);
    }
  }
  // Failure is reported at most once, and whatever the callback captured is let go.
  failed_ = nullptr;
  return true;
}

// Does not take up the result: pending_ stays until FinishDecoding.
void Texture::DecodeSoon() const {
  if (pending_) {
    ReleaseHeldPicture(*pending_);
  }
}

// Can be null for a good picture whose pixels are held premultiplied; StraightSurface covers that
// case. The texture keeps ownership.
SDL_Surface* Texture::Surface() const {
  FinishDecoding(true);
  if (surface_ == nullptr && onlyOnRenderer_) {
    // Cleared before the read, so a file that has gone is tried and logged once, and later calls
    // return null quietly.
    onlyOnRenderer_ = false;
    std::string error;
    std::vector<std::uint8_t> bytes;
    if (Files::Read(file_, bytes, MAX_FILE_BYTES, error) == Files::ReadOutcome::Read) {
      surface_ = DecodeSurface(std::as_bytes(std::span(bytes)), error);
    }
    // The file may have been replaced since; another size would not match the width and height
    // already handed out.
    if (surface_ != nullptr && (surface_->w != width_ || surface_->h != height_)) {
      error = "it is no longer the picture it was";
      SDL_FreeSurface(surface_);
      surface_ = nullptr;
    }
    if (surface_ == nullptr) {
      Log::Error("The picture " + file_ + " could not be read again: " + error);
    } else {
      SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
    }
  }
  return surface_;
}

// The result is either surface_ itself or a new surface the caller must free, so callers compare
// it with surface_ to tell which.
SDL_Surface* Texture::StraightSurface() const {
  SDL_Surface* surface = Surface();
  if (surface != nullptr || !premultiplied_ || premultiplied_->pixels.empty()) {
    return surface;
  }
  SDL_Surface* straight = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (straight == nullptr) {
    return nullptr;
  }
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(straight->pixels) + y * straight->pitch);
    const std::uint32_t* from = premultiplied_->pixels.data() + static_cast<std::ptrdiff_t>(y) * width_;
    // Colours come back only as finely as the alpha allowed: at alpha 1 a channel can only be 0 or
    // 255.
    std::transform(from, from + width_, row, Unpremultiplied);
  }
  SDL_SetSurfaceBlendMode(straight, SDL_BLENDMODE_BLEND);
  return straight;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint32_t> argb) {
  // The count must match exactly, as the copy below reads width pixels for every row.
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    return nullptr;
  }
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    // Copied row by row because the surface's pitch may be wider than the picture.
    std::copy_n(argb.begin() + static_cast<std::ptrdiff_t>(y) * width, width, row);
  }
  return FromSurface(surface);
}

// A picture living only on the renderer counts as having pixels without its file being read again
// to prove it.
bool Texture::HasPixels() const {
  FinishDecoding(true);
  return surface_ != nullptr || onlyOnRenderer_ || (premultiplied_ && !premultiplied_->pixels.empty());
}

// Row 0 is the top row, unlike a sprite's rectangle, which counts from the bottom. Outside the
// picture, or without pixels, the answer is 0, the same as a transparent pixel.
std::uint32_t Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return 0;
  }
  FinishDecoding(true);
  if (premultiplied_ && !premultiplied_->pixels.empty()) {
    return Unpremultiplied(premultiplied_->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                                  static_cast<std::size_t>(x)]);
  }
  const SDL_Surface* surface = Surface();
  if (surface == nullptr) {
    return 0;
  }
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  std::uint32_t raw = 0;
  // Copies just the bytes this format uses, leaving the rest 0, since SDL_GetRGBA takes a pixel as
  // one 32-bit value.
  std::memcpy(&raw, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(raw, surface->format, &r, &g, &b, &a);
  return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
}

// The reference stays good for the texture's life, because premultiplied_ is not replaced once
// set. A picture that could not be decoded gives an empty image.
const PixelImage& Texture::Pixels() const {
  static const PixelImage none;
  // The worker may have premultiplied the picture along with decoding it.
  FinishDecoding(true);
  if (!premultiplied_ && Surface() != nullptr) {
    premultiplied_ = std::make_shared<const PixelImage>(PremultipliedPixels(surface_));
    // One copy is kept: a renderer that draws the picture later makes its own from these.
    if (!premultiplied_->pixels.empty()) {
      SDL_FreeSurface(surface_);
      surface_ = nullptr;
    }
  }
  return premultiplied_ ? *premultiplied_ : none;
}

bool Texture::SavePng(const std::string& path, std::string& error) const {
  // Encoded in memory first: SDL_image's own file writing ignores a failed last flush, so a
  // full disk left an empty picture behind a success.
  SDL_Surface* straight = StraightSurface();
  if (straight == nullptr) {
    error = "the picture has no pixels: it could not be decoded";
    return false;
  }
  // Decides who frees the surface: one built from premultiplied pixels is freed here, while
  // surface_ stays with the texture.
  const bool made = straight != surface_;
  std::vector<std::uint8_t> png;
  SDL_RWops* sink = SDL_AllocRW();
  if (sink == nullptr) {
    error = SDL_GetError();
    if (made) {
      SDL_FreeSurface(straight);
    }
    return false;
  }
  // SDL_AllocRW leaves every callback unset.
  sink->hidden.unknown.data1 = &png;
  sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
  sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return SDL_SetError("a PNG in memory cannot seek"); };
  sink->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
  // SDL expects the number of items written, not bytes; a smaller number would mean failure.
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
  // The last argument makes SDL_image close the sink, and the close callback frees it, so it must
  // not be touched afterwards.
  const bool encoded = IMG_SavePNG_RW(straight, sink, 1) == 0;
  if (!encoded) {
    error = IMG_GetError();
  }
  if (made) {
    SDL_FreeSurface(straight);
  }
  // The file is written only once the encoding has succeeded, so a failed one leaves what was at
  // the path alone.
  return encoded && Files::Write(path, png, error);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  return std::shared_ptr<Texture>(new Texture(surface));
}

// One copy is kept, for the last renderer that asked; drawing on two renderers in turn would
// upload the picture each time.
SDL_Texture* Texture::ForRenderer(SDL_Renderer* renderer) const {
  if (texture_ != nullptr && owner_ == renderer) {
    return texture_;
  }
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  owner_ = renderer;
  SDL_Surface* straight = StraightSurface();
  if (straight == nullptr) {
    return nullptr;
  }
  texture_ = SDL_CreateTextureFromSurface(renderer, straight);
  // This must come before KeepOnlyOn, which clears surface_: compared afterwards, the texture's
  // own surface would look like a temporary one and be freed twice.
  if (straight != surface_) {
    SDL_FreeSurface(straight);
  }
  if (texture_ != nullptr) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    KeepOnlyOn(renderer);
  }
  return texture_;
}

void Texture::KeepOnlyOn(SDL_Renderer* renderer) const {
  // SDL's software renderer keeps its copy in memory too, and scales from the surface.
  SDL_RendererInfo info;
  const bool card = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  // Without a file the surface is the only way back to the pixels, so it stays; it also stays when
  // the renderer's kind cannot be found out.
  if (card && !file_.empty() && surface_ != nullptr) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    onlyOnRenderer_ = true;
  }
}

// Keeps a single scaled copy, so a change of renderer, source rectangle or size scales again from
// the full picture.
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
  // After KeepOnlyOn this can mean reading and decoding the file again; the surface then stays in
  // memory for later sizes.
  SDL_Surface* straight = StraightSurface();
  if (straight == nullptr) {
    return nullptr;
  }
  SDL_Surface* resized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect source{x, y, sourceWidth, sourceHeight};
  // On failure cached.texture is still null from above, so null is returned and the next call
  // tries again.
  if (resized != nullptr && SDL_SoftStretchLinear(straight, &source, resized, nullptr) == 0) {
    cached = {x, y, sourceWidth, sourceHeight, width, height, SDL_CreateTextureFromSurface(renderer, resized), renderer};
    if (cached.texture != nullptr) {
      SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
  }
  SDL_FreeSurface(resized);
  if (straight != surface_) {
    SDL_FreeSurface(straight);
  }
  return cached.texture;
}

std::shared_ptr<const PixelImage> Texture::PremultipliedScaled(int x, int y, int sourceWidth, int sourceHeight,
                                                               int width, int height) const {
  static const auto none = std::make_shared<const PixelImage>();
  // Called for its effect: it fills premultiplied_ if the picture can be had. Otherwise the shared
  // empty image stands in.
  Pixels();
  return scaledImages_.Get(premultiplied_ ? premultiplied_ : none, {x, y, sourceWidth, sourceHeight}, width, height);
}

// Counts textures still being decoded and those whose decoding failed, not only ones with pixels.
std::size_t Texture::LiveCount() { return LiveTextures().size(); }

// Call this while the renderer still exists, since SDL_DestroyTexture needs it. The textures stay
// usable: the next draw uploads them again, reading the file where the only copy was on this
// renderer.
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
