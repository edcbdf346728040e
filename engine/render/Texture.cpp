/*
 * Owns a picture's pixels and the copies made from them for drawing. A picture arrives decoded, or
 * goes to a worker with its size taken from the header; the pixels are then reached through
 * Surface, which waits for the worker and adopts its result once. Copies for a renderer and
 * premultiplied images are made on demand and cached in mutable members without a lock, so even
 * const calls must stay on one thread. The list of live textures lets ReleaseAllFor find the
 * copies that belong to one renderer.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/files/Files.h"
#include "engine/render/PictureDecoder.h"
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

// Null has to be caught here, because the Texture constructor reads the surface's size.
std::shared_ptr<Texture> FromDecoded(SDL_Surface* surface) {
  return surface != nullptr ? Texture::FromSurface(surface) : nullptr;
}

// Read when a background decode starts, so changing it does not affect pictures already handed
// over.
bool& PremultiplyingWhenDecoding() {
  static bool premultiplying = false;
  return premultiplying;
}

// The size of the largest picture a texture takes, uncompressed: no real file comes near.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{256} << 20;

}  // namespace

Texture::Texture(SDL_Surface* surface) : surface_(surface), width_(surface->w), height_(surface->h) {
  LiveTextures().push_back(this);
}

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
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  if (scaled_.texture != nullptr) {
    SDL_DestroyTexture(scaled_.texture);
  }
  // surface_ is null when decoding failed or was never waited for, and SDL_FreeSurface accepts
  // null.
  SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::byte> bytes, std::string& error) {
  // The header is checked first so that an oversized picture costs no decoding. Bytes whose size
  // cannot be read still go to the decoder, which decides whether they are a picture.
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
  // The limit passed is 256 << 20, which is 268,435,456 bytes.
  if (Files::Read(path, bytes, MAX_FILE_BYTES, error) != Files::ReadOutcome::Read) {
    return nullptr;
  }
  return Decode(bytes, error);
}

std::shared_ptr<Texture> Texture::LoadFileInBackground(const std::string& path, std::string& error,
                                                       std::function<void(const std::string&)> failed) {
  // The file is read here on the calling thread, so a read failure comes back through error at
  // once; just the decoding is left to the worker.
  std::vector<std::uint8_t> bytes;
  if (Files::Read(path, bytes, MAX_FILE_BYTES, error) != Files::ReadOutcome::Read) {
    return nullptr;
  }
  return DecodeInBackground(std::move(bytes), error, std::move(failed), false);
}

std::shared_ptr<Texture> Texture::DecodeInBackground(std::vector<std::uint8_t> bytes, std::string& error,
                                                     std::function<void(const std::string&)> failed, bool first) {
  const std::optional<PictureSize> size = ReadPictureSize(std::as_bytes(std::span(bytes)));
  // A size that is unreadable, refused or not positive takes the blocking path. There the outcome
  // is the return value and error, and failed is not called.
  if (!size || !SizeProblem(*size).empty() || size->width <= 0 || size->height <= 0) {
    return Decode(bytes, error);
  }
  const auto width = static_cast<int>(size->width);
  const auto height = static_cast<int>(size->height);
  return std::shared_ptr<Texture>(
      new Texture(width, height,
                  PendingPicture::Start(std::move(bytes), PremultiplyingWhenDecoding(),
                                        first ? DecodeOrder::First : DecodeOrder::AsAsked),
                  std::move(failed)));
}

void Texture::PremultiplyWhenDecoding(bool premultiply) { PremultiplyingWhenDecoding() = premultiply; }

bool Texture::FinishDecoding(bool wait) const {
  if (!pending_) {
    return true;
  }
  // With wait set, the worker's state is not asked for and Take does the waiting.
  if (!wait && !pending_->Finished()) {
    return false;
  }
  std::string error;
  PixelImage premultiplied;
  SDL_Surface* surface = pending_->Take(error, premultiplied);
  // Cleared before failed_ can run, so a callback that looks at this texture finds it finished
  // without pixels instead of taking the picture twice.
  pending_.reset();
  // The header's size has already been given out and sizes the buffer in Pixels, so a body of any
  // other size is treated as a failed decode.
  if (surface != nullptr && (surface->w != width_ || surface->h != height_)) {
    error = "the picture is " + std::to_string(surface->w) + " x " + std::to_string(surface->h) +
            " pixels, not the " + std::to_string(width_) + " x " + std::to_string(height_) + " its header gives";
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  if (surface != nullptr) {
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    surface_ = surface;
    if (!premultiplied.pixels.empty()) {
      premultiplied_ = std::make_shared<const PixelImage>(std::move(premultiplied));
    }
  } else if (failed_) {
    failed_(error);
  }
  // Dropped after success as well, which releases whatever the callback captured and keeps it from
  // running twice.
  failed_ = nullptr;
  return true;
}

void Texture::DecodeSoon() const {
  if (pending_) {
    ReleaseHeldPicture(*pending_);
  }
}

SDL_Surface* Texture::Surface() const {
  FinishDecoding(true);
  return surface_;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint32_t> argb) {
  // Both sides are widened before multiplying: 70000 x 70000 is 4,900,000,000, more than a 32-bit
  // int can hold.
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    return nullptr;
  }
  for (int y = 0; y < height; ++y) {
    // Rows are copied one at a time because the surface's pitch, its bytes per row, may be larger
    // than width * 4.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    std::copy_n(argb.begin() + static_cast<std::ptrdiff_t>(y) * width, width, row);
  }
  return FromSurface(surface);
}

std::uint32_t Texture::PixelAt(int x, int y) const {
  // Tested before Surface is called, so a point outside the picture does not wait for the worker.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return 0;
  }
  const SDL_Surface* surface = Surface();
  if (surface == nullptr) {
    return 0;
  }
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  std::uint32_t raw = 0;
  // Copies just the bytes one pixel has, since a 24-bit pixel may be unaligned and a full 32-bit
  // read would run into its neighbour. SDL_GetRGBA then undoes the surface's own format.
  std::memcpy(&raw, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(raw, surface->format, &r, &g, &b, &a);
  return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
}

std::vector<std::uint32_t> Texture::Pixels() const {
  const SDL_Surface* surface = Surface();
  if (surface == nullptr) {
    return {};
  }
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  // Other formats are converted pixel by pixel through PixelAt. ARGB8888 already has the layout of
  // the result, so its rows are copied whole, leaving out any padding at their ends.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    std::size_t at = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        argb[at++] = PixelAt(x, y);
      }
    }
    return argb;
  }
  for (int y = 0; y < height_; ++y) {
    std::memcpy(argb.data() + static_cast<std::ptrdiff_t>(y) * width_,
                static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
  }
  return argb;
}

bool Texture::SavePng(const std::string& path, std::string& error) const {
  // Encoded in memory first: SDL_image's own file writing ignores a failed last flush, so a
  // full disk left an empty picture behind a success.
  if (Surface() == nullptr) {
    error = "the picture has no pixels: it could not be decoded";
    return false;
  }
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
  // SDL expects the number of items written, not bytes: size 4 with count 10 appends 40 bytes and
  // returns 10.
  sink->write = [](SDL_RWops* context, const void* data, std::size_t size, std::size_t count) -> std::size_t {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context->hidden.unknown.data1);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), begin, begin + size * count);
    return count;
  };
  sink->close = [](SDL_RWops* context) -> int {
    // Pairs with SDL_AllocRW. The byte vector belongs to SavePng and outlives the sink.
    SDL_FreeRW(context);
    return 0;
  };
  // The final 1 hands the sink to SDL_image, which closes it through the callback above, so it is
  // not freed here.
  if (IMG_SavePNG_RW(surface_, sink, 1) != 0) {
    error = IMG_GetError();
    return false;
  }
  // The path is first touched here, with the whole PNG in memory, so an encoding error leaves a
  // file already there as it was.
  return Files::Write(path, png, error);
}

// The surface must not be null, and the caller must not free it afterwards, as the texture's
// destructor does.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  return std::shared_ptr<Texture>(new Texture(surface));
}

SDL_Texture* Texture::ForRenderer(SDL_Renderer* renderer) const {
  // One copy is kept, for the renderer that asked last. Two renderers drawing the same texture in
  // turn would have it made again at each switch.
  if (texture_ != nullptr && owner_ == renderer) {
    return texture_;
  }
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  owner_ = renderer;
  if (Surface() == nullptr) {
    return nullptr;
  }
  texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
  if (texture_ != nullptr) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  }
  return texture_;
}

SDL_Texture* Texture::ScaledForRenderer(SDL_Renderer* renderer, int x, int y, int sourceWidth, int sourceHeight,
                                        int width, int height) const {
  Scaled& cached = scaled_;
  // Every part of the request has to match, the renderer included, because an SDL texture belongs
  // to the renderer that made it.
  if (cached.texture != nullptr && cached.owner == renderer && cached.x == x && cached.y == y &&
      cached.sourceWidth == sourceWidth && cached.sourceHeight == sourceHeight && cached.width == width &&
      cached.height == height) {
    return cached.texture;
  }
  if (cached.texture != nullptr) {
    SDL_DestroyTexture(cached.texture);
    // Nulled at once, since the early returns below would otherwise leave a destroyed texture in
    // the cache.
    cached.texture = nullptr;
  }
  if (Surface() == nullptr) {
    return nullptr;
  }
  SDL_Surface* resized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (resized == nullptr) {
    return nullptr;
  }
  SDL_Rect source{x, y, sourceWidth, sourceHeight};
  // If the stretch fails nothing is stored, and the null set above is returned.
  if (SDL_SoftStretchLinear(surface_, &source, resized, nullptr) == 0) {
    cached = {x, y, sourceWidth, sourceHeight, width, height, SDL_CreateTextureFromSurface(renderer, resized), renderer};
    if (cached.texture != nullptr) {
      SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
  }
  // The SDL texture has its own copy of the pixels, so the temporary surface can go.
  SDL_FreeSurface(resized);
  return cached.texture;
}

const PixelImage& Texture::Premultiplied() const {
  static const PixelImage none;
  // The worker may have premultiplied the picture along with decoding it.
  if (Surface() != nullptr && !premultiplied_) {
    premultiplied_ = std::make_shared<const PixelImage>(PremultipliedPixels(surface_));
  }
  // A picture that failed to decode gives an empty 0 x 0 image, so callers always get a valid
  // reference.
  return premultiplied_ ? *premultiplied_ : none;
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
      // Moves the hit to the front and keeps the others in order: with A B C D and a hit on C, the
      // list becomes C A B D.
      std::rotate(scaledImages_.begin(), scaledImages_.begin() + static_cast<std::ptrdiff_t>(i),
                  scaledImages_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return scaledImages_.front().image;
    }
  }
  const PixelImage& full = Premultiplied();
  // The whole picture at its own size is the picture: a background drawn pixel for pixel.
  if (x == 0 && y == 0 && sourceWidth == full.width && sourceHeight == full.height && width == full.width &&
      height == full.height) {
    // Shared as it is and left out of the list, so it takes no place from the scaled copies.
    return premultiplied_;
  }
  auto image = std::make_shared<const PixelImage>(Shrunk(full, x, y, sourceWidth, sourceHeight, width, height));
  scaledImages_.insert(scaledImages_.begin(), {x, y, sourceWidth, sourceHeight, image});
  std::size_t sizes = 0;
  for (const ScaledImage& entry : scaledImages_) {
    sizes += entry.x == x && entry.y == y && entry.sourceWidth == sourceWidth && entry.sourceHeight == sourceHeight;
  }
  // A fifth size of one region pushes out that region's least recently used one and leaves other
  // regions alone. Nine regions with four sizes each make 36 entries, which fit within the total
  // of 64.
  if (sizes > SIZES_PER_REGION) {
    // The list runs from newest to oldest, so the search starts at the back. It finds an entry,
    // because more than four were just counted.
    const auto oldest = std::find_if(scaledImages_.rbegin(), scaledImages_.rend(), [&](const ScaledImage& entry) {
      return entry.x == x && entry.y == y && entry.sourceWidth == sourceWidth && entry.sourceHeight == sourceHeight;
    });
    // A reverse iterator's base is one past its element: for the entry at index 7, base() is at 8,
    // and stepping on once first gives 7.
    scaledImages_.erase(std::next(oldest).base());
  }
  // Each call inserts one entry at most, so removing one is enough. The new entry is at the front
  // and is not the one dropped; callers holding a dropped image keep it alive through their
  // shared_ptr.
  if (scaledImages_.size() > KEPT_COPIES) {
    scaledImages_.pop_back();
  }
  return image;
}

std::size_t Texture::LiveCount() { return LiveTextures().size(); }

// Call this before SDL_DestroyRenderer, which frees the renderer's textures itself and would leave
// these pointers dangling. Premultiplied images stay, as they belong to no renderer.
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
