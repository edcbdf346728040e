// A decoded picture, kept in memory once and shared by every sprite cut from it. The
// drawing backend makes its own copy for the screen on first use (linear filtering). A
// picture may still be decoding on a worker: its size is known from its header at once,
// and the first look at its pixels waits for the worker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace Engine {

class PendingPicture;
enum class DecodeOrder;

// Pixels as premultiplied 0xAARRGGBB, row by row from the top.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  // Every pixel fully transparent (the middle of a ring stretched in nine parts): drawing
  // it changes nothing. Known for the scaled copies.
  bool clear = false;
};

class Texture {
 public:
  // Decodes a PNG or JPEG image; null with error set when the bytes are not one, or when
  // its header gives a side over MAX_TEXTURE_SIDE (TextureLimits.h), refused before anything
  // is decoded.
  static std::shared_ptr<Texture> Decode(std::span<const std::byte> bytes, std::string& error);
  static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    return Decode(std::as_bytes(bytes), error);
  }
  // Reads and decodes an image file as Decode does; null with error set on failure.
  static std::shared_ptr<Texture> LoadFile(const std::string& path, std::string& error);
  // Decodes bytes on a worker thread. Bytes without a PNG or JPEG header the size can be
  // read from are decoded here and now, as Decode does, so what is plainly not a picture
  // (or too big) is still refused at once. A picture whose header is sound but whose body
  // is broken has no pixels: failed is called with the decoder's error on this thread when
  // that is found out, at the first look at the pixels or the first call to FinishDecoding
  // after the worker is done.
  // first puts the picture before every other waiting for a worker.
  static std::shared_ptr<Texture> DecodeInBackground(std::vector<std::uint8_t> bytes, std::string& error,
                                                     std::function<void(const std::string&)> failed,
                                                     bool first = false);
  // Reads an image file and decodes it as DecodeInBackground does.
  static std::shared_ptr<Texture> LoadFileInBackground(const std::string& path, std::string& error,
                                                       std::function<void(const std::string&)> failed);
  // Pixels as 0xAARRGGBB, row by row from the top; null when the size does not match.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint32_t> argb);
  // Whether the workers also premultiply the pictures they decode from now on, for a
  // software painter, which draws nothing else (see Premultiplied).
  static void PremultiplyWhenDecoding(bool premultiply);
  // Takes ownership of a surface (any pixel format); used for rendered text and screenshots.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Takes the worker's picture if it is done (without waiting), or waits for it; true once
  // the texture has its final pixels (or none, having failed).
  bool FinishDecoding(bool wait) const;
  // A picture held back from the workers until the first frame (HoldPicturesAsAsked in
  // render/PictureDecoder.h) goes to them now: that frame is about to draw it.
  void DecodeSoon() const;
  // 0xAARRGGBB of the pixel at (x, y), y counted from the top; 0 outside the picture.
  std::uint32_t PixelAt(int x, int y) const;
  // Every pixel as 0xAARRGGBB, row by row from the top, as FromPixels takes them; empty
  // when the picture could not be decoded.
  std::vector<std::uint32_t> Pixels() const;
  bool SavePng(const std::string& path, std::string& error) const;

  // The backend's copy for this renderer, made on first use.
  SDL_Texture* ForRenderer(SDL_Renderer* renderer) const;
  // A copy of the source region already scaled to width x height (linear filtering), for
  // renderers that scale slowly; the last size asked for is kept, so a sprite drawn at a
  // steady size is scaled once.
  SDL_Texture* ScaledForRenderer(SDL_Renderer* renderer, int x, int y, int sourceWidth, int sourceHeight,
                                 int width, int height) const;
  // The picture premultiplied, for drawing in software; made on first use.
  const PixelImage& Premultiplied() const;
  // The region (x, y, sourceWidth, sourceHeight) scaled to width x height; the last few
  // sizes asked for of each region are kept, so a sprite drawn at a steady size, or the
  // nine regions of a framed button, are scaled once.
  std::shared_ptr<const PixelImage> PremultipliedScaled(int x, int y, int sourceWidth, int sourceHeight, int width,
                                                        int height) const;

  // Drops every copy made for a renderer that is going away.
  static void ReleaseAllFor(SDL_Renderer* renderer);
  // How many textures are alive now (the memory check compares it across scene loads).
  static std::size_t LiveCount();

 private:
  explicit Texture(SDL_Surface* surface);
  Texture(int width, int height, std::shared_ptr<PendingPicture> pending,
          std::function<void(const std::string&)> failed);
  // The pixels, waited for if a worker is still decoding them; null when it failed.
  SDL_Surface* Surface() const;

  mutable SDL_Surface* surface_ = nullptr;
  mutable std::shared_ptr<PendingPicture> pending_;
  mutable std::function<void(const std::string&)> failed_;
  int width_ = 0;
  int height_ = 0;
  mutable SDL_Texture* texture_ = nullptr;
  mutable SDL_Renderer* owner_ = nullptr;
  struct Scaled {
    int x = 0, y = 0, sourceWidth = 0, sourceHeight = 0, width = 0, height = 0;
    SDL_Texture* texture = nullptr;
    SDL_Renderer* owner = nullptr;
  };
  mutable Scaled scaled_;
  mutable std::shared_ptr<const PixelImage> premultiplied_;  // null until made
  struct ScaledImage {
    int x = 0, y = 0, sourceWidth = 0, sourceHeight = 0;
    std::shared_ptr<const PixelImage> image;
  };
  mutable std::vector<ScaledImage> scaledImages_;  // most recently used first
};

}  // namespace Engine
