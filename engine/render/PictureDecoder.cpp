#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <deque>
#include <iterator>
#include <thread>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Engine {
namespace {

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

// A few threads that decode queued pictures in the order asked for. They are made once and
// kept for the whole run, sleeping when there is nothing to decode: a picture cached in a
// static may be released after every other static at exit.
class Workers {
 public:
  static Workers& Instance() {
    static auto* workers = new Workers();
    return *workers;
  }

  void Queue(std::shared_ptr<PendingPicture> picture, DecodeOrder order) {
    if (threads_ == 0) {
      return;  // decoded by the first look at it
    }
    {
      const std::lock_guard lock(mutex_);
      if (order == DecodeOrder::First) {
        queue_.push_front(std::move(picture));
      } else if (holding_) {
        held_.push_back(std::move(picture));
        return;
      } else {
        queue_.push_back(std::move(picture));
      }
    }
    wake_.notify_one();
  }

  void Hold() {
    const std::lock_guard lock(mutex_);
    holding_ = true;
  }

  void ReleaseOne(const PendingPicture& picture) {
    {
      const std::lock_guard lock(mutex_);
      const auto held = std::find_if(held_.begin(), held_.end(), [&picture](const auto& one) { return one.get() == &picture; });
      if (held == held_.end()) {
        return;
      }
      queue_.push_back(std::move(*held));
      held_.erase(held);
    }
    wake_.notify_one();
  }

  void Release() {
    {
      const std::lock_guard lock(mutex_);
      holding_ = false;
      std::move(held_.begin(), held_.end(), std::back_inserter(queue_));
      held_.clear();
    }
    wake_.notify_all();
  }

 private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A page built without threads has no workers: each picture is decoded when first looked at.
  static constexpr unsigned MOST_THREADS = 0;
#else
  // Start-up decodes a score of pictures at once; more threads than this mostly wait for
  // memory, and the machine has other work.
  static constexpr unsigned MOST_THREADS = 6;
#endif

  // The cores this process may run on (taskset, a container's share), not those of the
  // machine: more workers than cores only take turns with the thread that draws.
  static unsigned UsableCores() {
#if defined(__linux__)
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0) {
      return static_cast<unsigned>(CPU_COUNT(&cores));
    }
#endif
    return std::thread::hardware_concurrency();
  }

  Workers() : threads_(std::min(MOST_THREADS, std::max(2u, UsableCores()) - 1)) {
#ifdef __GLIBC__
    // glibc would give each worker a heap of its own, and each would keep the pages of the
    // last large picture it freed: some 30 MB that the game never gets back. One heap
    // serves a few threads that allocate a handful of blocks a picture.
    if (threads_ > 0) {
      mallopt(M_ARENA_MAX, 1);
    }
#endif
    for (unsigned i = 0; i < threads_; ++i) {
      std::thread([this] { Serve(); }).detach();
    }
  }

  void Serve() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return !queue_.empty(); });
      std::shared_ptr<PendingPicture> picture = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      picture->Run();
      picture.reset();
      lock.lock();
    }
  }

  const unsigned threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<PendingPicture>> queue_;
  bool holding_ = false;
  std::vector<std::shared_ptr<PendingPicture>> held_;
};

}  // namespace

SDL_Surface* DecodeSurface(std::span<const std::byte> bytes, std::string& error) {
  InitDecoders();
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL keeps its error text per thread, so a worker reads its own.
  SDL_Surface* surface = ToDrawingFormat(IMG_Load_RW(stream, 1));
  if (surface == nullptr) {
    error = IMG_GetError();
  }
  return surface;
}

PixelImage PremultipliedPixels(SDL_Surface* surface) {
  PixelImage image;
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
    return image;
  }
  // Row by row on 0xAARRGGBB pixels: asking SDL for each pixel's colour costs more than
  // the drawing of a whole frame.
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) {
    return image;
  }
  image.width = surface->w;
  image.height = surface->h;
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  std::uint32_t* out = image.pixels.data();
  for (int y = 0; y < image.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < image.width; ++x) {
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
  if (argb != surface) {
    SDL_FreeSurface(argb);
  }
  return image;
}

void HoldPicturesAsAsked() { Workers::Instance().Hold(); }

void ReleaseHeldPictures() { Workers::Instance().Release(); }

void ReleaseHeldPicture(const PendingPicture& picture) { Workers::Instance().ReleaseOne(picture); }

std::shared_ptr<PendingPicture> PendingPicture::Start(std::vector<std::uint8_t> bytes, bool premultiply,
                                                      DecodeOrder order) {
  InitDecoders();
  auto picture = std::make_shared<PendingPicture>(std::move(bytes), premultiply);
  Workers::Instance().Queue(picture, order);
  return picture;
}

bool PendingPicture::Finished() const {
  const std::lock_guard lock(mutex_);
  return finished_;
}

SDL_Surface* PendingPicture::Take(std::string& error, PixelImage& premultiplied) {
  std::unique_lock lock(mutex_);
  // One no worker has begun is decoded here: waiting would leave this thread idle while
  // the workers go through pictures queued before it that nobody is waiting for yet.
  if (!begun_) {
    lock.unlock();
    Run();
    lock.lock();
  }
  finishedChanged_.wait(lock, [this] { return finished_; });
  error = error_;
  premultiplied = std::move(premultiplied_);
  return std::exchange(surface_, nullptr);
}

void PendingPicture::Abandon() {
  SDL_Surface* unwanted = nullptr;
  {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    unwanted = std::exchange(surface_, nullptr);
  }
  SDL_FreeSurface(unwanted);
}

void PendingPicture::Run() {
  {
    const std::lock_guard lock(mutex_);
    if (begun_) {
      return;
    }
    begun_ = true;
    if (abandoned_) {
      finished_ = true;
      return;
    }
  }
  std::string error;
  SDL_Surface* surface = DecodeSurface(std::as_bytes(std::span(bytes_)), error);
  PixelImage premultiplied = premultiply_ ? PremultipliedPixels(surface) : PixelImage{};
  // The painter that asked for them draws nothing else: the surface goes at once.
  if (!premultiplied.pixels.empty()) {
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  {
    const std::lock_guard lock(mutex_);
    bytes_ = {};
    finished_ = true;
    if (!abandoned_) {
      surface_ = std::exchange(surface, nullptr);
      premultiplied_ = std::move(premultiplied);
      error_ = std::move(error);
    }
  }
  finishedChanged_.notify_all();
  SDL_FreeSurface(surface);
}

}  // namespace Engine
