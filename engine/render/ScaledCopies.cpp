#include "engine/render/ScaledCopies.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/render/Shrinking.h"

namespace Engine {
namespace {

// A size drawn this many frames in a row is steady and gets a copy of its own. Fewer than
// a second's worth of frames, so a bounce that ends shows the sharp copy soon; enough that
// no more than a handful of sizes a second can ever be steady, fewer than a region keeps.
constexpr std::uint64_t STEADY_FRAMES = 20;
// A size not drawn for more frames than this has left the screen: its run starts again,
// and a region gone this long that comes back is drawn sharp at once, as when it was new.
constexpr std::uint64_t BREAK_FRAMES = 4;
constexpr std::size_t EXACT_PER_REGION = 8;
// Four steps an octave: a picture popping up from a pixel to its full size passes through
// some thirty of a large region, the smaller ones tiny, and comes back to them next time.
constexpr std::size_t STEPS_PER_REGION = 32;
constexpr std::size_t KEPT_COPIES = 96;
constexpr std::size_t KEPT_REGIONS = 64;
constexpr std::size_t RUNS_PER_REGION = 8;
// Copies not drawn for this many frames go, looked for once a second: ten seconds, longer
// than the pause between a face's blinks or a button's bounces, so those are not made
// again each time, while a dialog's pop-in lets its copies go soon after.
constexpr std::uint64_t UNUSED_FRAMES = 600;
constexpr std::uint64_t SWEEP_FRAMES = 60;
constexpr std::uint64_t SECOND_FRAMES = 60;

std::uint64_t& MadeAgain() {
  static std::uint64_t count = 0;
  return count;
}

std::uint64_t& FrameNow() {
  static std::uint64_t frame = 1;
  return frame;
}

// Every cache alive, for the sweep. Kept for the whole run: textures cached in statics may
// go after every other static at exit.
struct Caches {
  std::mutex mutex;
  std::vector<ScaledCopies*> all;
};

Caches& AllCaches() {
  static auto* caches = new Caches();
  return *caches;
}

template <typename Entries, typename Test, typename Dropped>
void DropLeastRecent(Entries& entries, Test belongs, std::size_t keep, Dropped dropped) {
  while (static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), belongs)) > keep) {
    auto oldest = entries.end();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (belongs(*it) && (oldest == entries.end() || it->lastUsed < oldest->lastUsed)) {
        oldest = it;
      }
    }
    dropped(*oldest);
    entries.erase(oldest);
  }
}

}  // namespace

ScaledCopies::ScaledCopies() {
  Caches& caches = AllCaches();
  const std::lock_guard lock(caches.mutex);
  caches.all.push_back(this);
}

ScaledCopies::~ScaledCopies() {
  Caches& caches = AllCaches();
  const std::lock_guard lock(caches.mutex);
  std::erase(caches.all, this);
}

void ScaledCopies::NextFrame() {
  const std::uint64_t frame = ++FrameNow();
  if (frame % SWEEP_FRAMES != 0) {
    return;
  }
  Caches& caches = AllCaches();
  const std::lock_guard lock(caches.mutex);
  for (ScaledCopies* cache : caches.all) {
    cache->DropUnused(frame);
  }
}

void ScaledCopies::DropUnused(std::uint64_t frame) {
  std::erase_if(copies_, [frame](const Copy& copy) { return frame - copy.lastUsed > UNUSED_FRAMES; });
  std::erase_if(regions_, [frame](const Region& region) { return frame - region.lastSeen > UNUSED_FRAMES; });
}

std::uint64_t ScaledCopies::MadeAgainWithinASecond() { return MadeAgain(); }

std::size_t ScaledCopies::Bytes() const {
  std::size_t bytes = 0;
  for (const Copy& copy : copies_) {
    bytes += copy.image->pixels.size() * sizeof(std::uint32_t);
  }
  return bytes;
}

int ScaledCopies::StepAtLeast(int full, int length) {
  if (length >= full) {
    return full;
  }
  length = std::max(length, 1);
  auto step = [full](int k) {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(full) * std::exp2(-k / 4.0))));
  };
  int k = static_cast<int>(std::floor(4.0 * std::log2(static_cast<double>(full) / static_cast<double>(length))));
  while (k > 0 && step(k) < length) {
    --k;
  }
  while (step(k + 1) >= length && step(k + 1) < step(k)) {
    ++k;
  }
  return step(k);
}

ScaledCopies::Region& ScaledCopies::RegionFor(const PixelRegion& region, std::uint64_t frame) {
  auto it = std::find_if(regions_.begin(), regions_.end(), [&](const Region& r) { return r.region == region; });
  if (it == regions_.end()) {
    if (regions_.size() >= KEPT_REGIONS) {
      regions_.erase(std::min_element(regions_.begin(), regions_.end(),
                                      [](const Region& a, const Region& b) { return a.lastSeen < b.lastSeen; }));
    }
    regions_.push_back({region, frame, frame, {}});
    return regions_.back();
  }
  if (frame - it->lastSeen > BREAK_FRAMES) {
    it->firstSeen = frame;
  }
  it->lastSeen = frame;
  return *it;
}

bool ScaledCopies::Steady(Region& region, int width, int height, std::uint64_t frame) {
  auto run = std::find_if(region.runs.begin(), region.runs.end(),
                          [&](const SizeRun& r) { return r.width == width && r.height == height; });
  if (run == region.runs.end()) {
    if (region.runs.size() >= RUNS_PER_REGION) {
      region.runs.erase(std::min_element(region.runs.begin(), region.runs.end(),
                                         [](const SizeRun& a, const SizeRun& b) { return a.last < b.last; }));
    }
    region.runs.push_back({width, height, frame, frame});
    run = std::prev(region.runs.end());
  } else if (frame - run->last > BREAK_FRAMES) {
    run->since = frame;
  }
  run->last = frame;
  return frame - run->since >= STEADY_FRAMES;
}

std::shared_ptr<const PixelImage> ScaledCopies::Find(const PixelRegion& region, int width, int height,
                                                     std::uint64_t frame) {
  for (Copy& copy : copies_) {
    if (copy.region == region && copy.image->width == width && copy.image->height == height) {
      copy.lastUsed = frame;
      return copy.image;
    }
  }
  return nullptr;
}

std::shared_ptr<const PixelImage> ScaledCopies::Make(const std::shared_ptr<const PixelImage>& whole,
                                                     const PixelRegion& region, int width, int height, bool onStep,
                                                     std::uint64_t frame) {
  if (region == PixelRegion{0, 0, whole->width, whole->height} && width == whole->width &&
      height == whole->height) {
    return whole;
  }
  std::erase_if(gone_, [frame](const Gone& gone) { return frame - gone.made >= SECOND_FRAMES; });
  MadeAgain() += static_cast<std::uint64_t>(std::count_if(gone_.begin(), gone_.end(), [&](const Gone& gone) {
    return gone.region == region && gone.width == width && gone.height == height;
  }));
  auto image =
      std::make_shared<const PixelImage>(Shrunk(*whole, region.x, region.y, region.width, region.height, width, height));
  copies_.push_back({region, onStep, frame, frame, image});
  const auto remember = [this, frame](const Copy& copy) {
    if (frame - copy.made < SECOND_FRAMES) {
      gone_.push_back({copy.region, copy.image->width, copy.image->height, copy.made});
    }
  };
  DropLeastRecent(
      copies_, [&](const Copy& copy) { return copy.region == region && copy.onStep == onStep; },
      onStep ? STEPS_PER_REGION : EXACT_PER_REGION, remember);
  DropLeastRecent(copies_, [](const Copy&) { return true; }, KEPT_COPIES, remember);
  return image;
}

std::shared_ptr<const PixelImage> ScaledCopies::Get(const std::shared_ptr<const PixelImage>& whole,
                                                    const PixelRegion& region, int width, int height) {
  const std::uint64_t frame = FrameNow();
  Region& seen = RegionFor(region, frame);
  const bool steady = Steady(seen, width, height, frame);
  if (auto kept = Find(region, width, height, frame)) {
    return kept;
  }
  if (steady || seen.firstSeen == frame) {
    return Make(whole, region, width, height, false, frame);
  }
  const int stepWidth = StepAtLeast(region.width, width);
  const int stepHeight = StepAtLeast(region.height, height);
  if (auto kept = Find(region, stepWidth, stepHeight, frame)) {
    return kept;
  }
  return Make(whole, region, stepWidth, stepHeight, true, frame);
}

}  // namespace Engine
