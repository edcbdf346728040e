// The shrunk copies of one picture's regions that the software painter draws. A region
// drawn at a steady size gets a copy of exactly that size, so it looks as sharp as the
// picture allows. A region whose drawn size keeps changing (a bounce, a blink, a breathing
// face) would need a new copy nearly every frame: it is drawn from a few copies at fixed
// sizes instead, each a quarter of an octave apart, the next larger one sampled down while
// drawing, so its sizes never outnumber what is kept. Copies not drawn for ten seconds
// (a dialog's pop-in, a picture off the screen) are let go.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/PixelImage.h"

namespace Engine {

// A rectangle of a picture's pixels.
struct PixelRegion {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRegion&, const PixelRegion&) = default;
};

class ScaledCopies {
 public:
  ScaledCopies();
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // A new frame is being drawn: sizes are judged steady or changing by frames drawn, so a
  // game that stops drawing while nothing moves does not count the time it slept. Now and
  // then the copies no frame has drawn for a while go.
  static void NextFrame();

  // The region of picture (whose pixels are whole) for drawing at width x height, each from
  // one to the region's own: a copy of exactly that size, or, while the region's size is
  // changing, the copy of the next larger fixed size (at most a quarter of an octave larger
  // on each side). The whole picture at its own size is whole itself.
  std::shared_ptr<const PixelImage> Get(const std::shared_ptr<const PixelImage>& whole, const PixelRegion& region,
                                        int width, int height);
  // How many bytes of pixels the copies hold.
  std::size_t Bytes() const;
  // How many copies, in this run, were made again within a second of frames of being made
  // before (let go meanwhile to make room): what a size that defeats the cache shows. The
  // benchmarks read it; it should stay at none.
  static std::uint64_t MadeAgainWithinASecond();

  // The fixed size a changing length of at least `length` is drawn from, of one side of
  // `full` pixels: full * 2^(-k/4) rounded, the smallest that is not under length.
  static int StepAtLeast(int full, int length);

 private:
  struct Copy {
    PixelRegion region;
    bool onStep = false;  // made at a fixed size for a changing region
    std::uint64_t made = 0;
    std::uint64_t lastUsed = 0;
    std::shared_ptr<const PixelImage> image;
  };
  // A copy let go to make room, less than a second after it was made.
  struct Gone {
    PixelRegion region;
    int width = 0;
    int height = 0;
    std::uint64_t made = 0;
  };
  // How long a size of a region has been drawn without a break.
  struct SizeRun {
    int width = 0;
    int height = 0;
    std::uint64_t since = 0;
    std::uint64_t last = 0;
  };
  struct Region {
    PixelRegion region;
    std::uint64_t firstSeen = 0;
    std::uint64_t lastSeen = 0;
    std::vector<SizeRun> runs;
  };

  void DropUnused(std::uint64_t frame);
  Region& RegionFor(const PixelRegion& region, std::uint64_t frame);
  // Whether width x height has been drawn in every frame (give or take a few) for a second.
  static bool Steady(Region& region, int width, int height, std::uint64_t frame);
  std::shared_ptr<const PixelImage> Find(const PixelRegion& region, int width, int height, std::uint64_t frame);
  std::shared_ptr<const PixelImage> Make(const std::shared_ptr<const PixelImage>& whole, const PixelRegion& region,
                                         int width, int height, bool onStep, std::uint64_t frame);

  std::vector<Copy> copies_;
  std::vector<Region> regions_;
  std::vector<Gone> gone_;
};

}  // namespace Engine
