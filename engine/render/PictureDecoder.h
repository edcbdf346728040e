// Decodes encoded pictures (PNG, JPEG) into surfaces, here or on a few worker threads: a
// scene that asks for twenty pictures while it is built has them decoded side by side,
// and the frame only waits for the ones it draws. SDL_image decodes separate streams
// safely on several threads; the surfaces it makes are only read by their owner.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

struct SDL_Surface;

namespace Engine {

// Decodes bytes into a surface in the drawing format (0xAARRGGBB); null with error set when
// they are not a picture SDL_image reads. Checks no size: the caller does, from the header.
SDL_Surface* DecodeSurface(std::span<const std::byte> bytes, std::string& error);

// The surface's pixels premultiplied by their alpha; empty when it cannot be read.
PixelImage PremultipliedPixels(SDL_Surface* surface);

// Where a picture joins the workers' queue.
enum class DecodeOrder {
  AsAsked,  // after every picture asked for before it
  First,    // before them: a picture the next frame draws first, such as a background
};

// Holds back from the workers the pictures queued as asked for (DecodeOrder::AsAsked) from
// now until ReleaseHeldPictures: the window loop holds them until its first frame is shown,
// so that the pictures of a scene's hidden parts (a closed panel, its rows) do not take the
// CPU from the ones that frame draws, which are decoded by the thread drawing it as it needs
// them (PendingPicture::Take). A picture queued First still goes to the workers at once.
void HoldPicturesAsAsked();
// Queues the held pictures for the workers, in the order asked for, and stops holding.
void ReleaseHeldPictures();

class PendingPicture;
// Queues one held picture for the workers now, after those already waiting: the first frame
// is about to draw it. Nothing happens to a picture that is not held.
void ReleaseHeldPicture(const PendingPicture& picture);

// One picture being decoded on a worker thread.
class PendingPicture {
 public:
  // Queues the decoding of bytes, and the premultiplying of the result when asked for; the
  // workers are started on first use.
  static std::shared_ptr<PendingPicture> Start(std::vector<std::uint8_t> bytes, bool premultiply,
                                               DecodeOrder order = DecodeOrder::AsAsked);

  PendingPicture(std::vector<std::uint8_t> bytes, bool premultiply)
      : bytes_(std::move(bytes)), premultiply_(premultiply) {}
  PendingPicture(const PendingPicture&) = delete;
  PendingPicture& operator=(const PendingPicture&) = delete;

  // True once the worker is done with it (it may have failed).
  bool Finished() const;
  // Waits for the worker, or decodes the picture here if no worker has begun it; the
  // surface is the caller's from then on. When premultiplied pixels were asked for, those
  // come instead, and the surface is null. Null and no pixels, with error set, when the
  // bytes could not be decoded. Called once.
  SDL_Surface* Take(std::string& error, PixelImage& premultiplied);
  // Nobody wants the picture any more: a decode not begun is skipped, and one under way
  // frees its own surface, so the owner never waits for it.
  void Abandon();

  // Decodes the picture unless a thread has begun it already (or it was abandoned).
  void Run();

 private:
  mutable std::mutex mutex_;
  std::condition_variable finishedChanged_;
  std::vector<std::uint8_t> bytes_;
  const bool premultiply_;
  SDL_Surface* surface_ = nullptr;
  PixelImage premultiplied_;
  std::string error_;
  bool begun_ = false;
  bool finished_ = false;
  bool abandoned_ = false;
};

}  // namespace Engine
