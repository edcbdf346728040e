// A decoded picture, shared by every sprite cut from it and kept in memory once, in the
// form the painter drawing it needs: the decoded surface until something draws it; only its
// premultiplied pixels once the software painter has; only the graphics card's copy once a
// renderer has, when the picture came from a file it can be read from again. A picture may
// still be decoding on a worker: its size is known from its header at once, and the first
// look at its pixels waits for the worker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/ScaledCopies.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace Engine {

class PendingPicture;
enum class DecodeOrder;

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
  // file: where the bytes were read from, if the picture may be read from it again (see
  // ForRenderer).
  static std::shared_ptr<Texture> DecodeInBackground(std::vector<std::uint8_t> bytes, std::string& error,
                                                     std::function<void(const std::string&)> failed,
                                                     bool first = false, std::string file = {});
  // Reads an image file and decodes it as DecodeInBackground does.
  static std::shared_ptr<Texture> LoadFileInBackground(const std::string& path, std::string& error,
                                                       std::function<void(const std::string&)> failed);
  // Pixels as 0xAARRGGBB, row by row from the top; null when the size does not match.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint32_t> argb);
  // Whether the workers premultiply the pictures they decode from now on, and keep nothing
  // else of them, for a software painter, which draws nothing else (see Pixels).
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
  // False when the picture could not be decoded (waiting for a worker if need be).
  bool HasPixels() const;
  // 0xAARRGGBB of the pixel at (x, y), y counted from the top; 0 outside the picture. From
  // premultiplied pixels, a half-transparent colour comes back as near as they hold it.
  std::uint32_t PixelAt(int x, int y) const;
  // Every pixel premultiplied, row by row from the top: the pixels the texture keeps, not a
  // copy; made on first use from the decoded picture, which is then let go. Empty when the
  // picture could not be decoded.
  const PixelImage& Pixels() const;
  bool SavePng(const std::string& path, std::string& error) const;

  // The backend's copy for this renderer, made on first use. On a graphics card's renderer
  // the picture's own pixels are let go then if it came from a file, which is read again
  // should anything look at them (or the renderer go away and another draw it).
  SDL_Texture* ForRenderer(SDL_Renderer* renderer) const;
  // A copy of the source region already scaled to width x height (linear filtering), for
  // renderers that scale slowly; the last size asked for is kept, so a sprite drawn at a
  // steady size is scaled once.
  SDL_Texture* ScaledForRenderer(SDL_Renderer* renderer, int x, int y, int sourceWidth, int sourceHeight,
                                 int width, int height) const;
  // The region (x, y, sourceWidth, sourceHeight) shrunk for drawing at width x height, for
  // the software painter: exactly that size while the size is steady, or a copy a little
  // larger to sample from while it keeps changing (ScaledCopies.h). Copies are kept, so a
  // sprite drawn at a steady size, or the nine regions of a framed button, are scaled once.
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
  // The decoded surface, waited for if a worker is still decoding it, or read again from
  // the file when only a renderer kept the picture; null when it is kept premultiplied
  // only, or could not be decoded.
  SDL_Surface* Surface() const;
  // The picture with straight alpha for SDL, made from the premultiplied pixels when those
  // are all that is kept; the caller frees it when it is not surface_.
  SDL_Surface* StraightSurface() const;
  // Lets the surface go once a graphics card holds the picture and the file can give it back.
  void KeepOnlyOn(SDL_Renderer* renderer) const;

  mutable SDL_Surface* surface_ = nullptr;
  std::string file_;  // where the picture can be read again; empty when nowhere
  mutable bool onlyOnRenderer_ = false;  // the surface was let go: texture_ holds the picture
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
  mutable ScaledCopies scaledImages_;
};

}  // namespace Engine
