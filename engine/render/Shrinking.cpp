#include "engine/render/Shrinking.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <vector>

namespace Engine {
namespace {

// A pixel's four channels are read as its bytes, blue first.
static_assert(std::endian::native == std::endian::little);

// (sum + count / 2) / count, rounded as that division would be, by a multiplication: a
// target pixel takes four of them, and a divide costs dozens of cycles. Exact while
// sum * count < 2^32, so for up to 4095 source pixels to a target pixel (every sum being
// under 256 per source pixel); beyond that it divides.
class RoundedAverage {
 public:
  explicit RoundedAverage(std::uint32_t count)
      : count_(count), reciprocal_(count < EXACT_BELOW ? ((std::uint64_t{1} << 32) + count - 1) / count : 0) {}

  std::uint32_t operator()(std::uint32_t sum) const {
    const std::uint64_t rounded = sum + count_ / 2;
    return count_ < EXACT_BELOW ? static_cast<std::uint32_t>((rounded * reciprocal_) >> 32)
                                : static_cast<std::uint32_t>(rounded / count_);
  }

  std::uint32_t Count() const { return count_; }

 private:
  static constexpr std::uint32_t EXACT_BELOW = 4096;
  std::uint32_t count_;
  std::uint64_t reciprocal_;
};

std::atomic<std::uint64_t>& Made() {
  static std::atomic<std::uint64_t> made{0};
  return made;
}

}  // namespace

std::uint64_t ShrinksMade() { return Made().load(std::memory_order_relaxed); }

PixelImage Shrunk(const PixelImage& picture, int x, int y, int sourceWidth, int sourceHeight, int width, int height) {
  Made().fetch_add(1, std::memory_order_relaxed);
  PixelImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // A sprite that bounces is shown at a new size each frame, so this runs often. The
  // columns each target pixel covers are worked out once; for each target row the source
  // rows it covers are summed column by column, channel by channel (a loop the compiler
  // turns into vector adds), then those sums range by range.
  const float stepX = static_cast<float>(sourceWidth) / static_cast<float>(width);
  const float stepY = static_cast<float>(sourceHeight) / static_cast<float>(height);
  std::vector<int> columnsFrom(static_cast<std::size_t>(width));
  std::vector<int> columnsTo(static_cast<std::size_t>(width));
  for (int tx = 0; tx < width; ++tx) {
    const int x0 = x + static_cast<int>(static_cast<float>(tx) * stepX);
    const int x1 = std::max(x0 + 1, x + static_cast<int>(static_cast<float>(tx + 1) * stepX));
    columnsFrom[static_cast<std::size_t>(tx)] = std::max(x0, 0);
    columnsTo[static_cast<std::size_t>(tx)] = std::min(x1, picture.width);
  }
  // Both bounds only grow from one target column to the next.
  const int firstColumn = columnsFrom.front();
  const int columnCount = std::max(0, columnsTo.back() - firstColumn);
  std::vector<std::uint32_t> columnSums(static_cast<std::size_t>(columnCount) * 4u);
  RoundedAverage average(1);
  for (int ty = 0; ty < height; ++ty) {
    const int y0 = y + static_cast<int>(static_cast<float>(ty) * stepY);
    const int y1 = std::max(y0 + 1, y + static_cast<int>(static_cast<float>(ty + 1) * stepY));
    const int rowsFrom = std::max(y0, 0);
    const int rowsTo = std::min(y1, picture.height);
    // The first row covered sets the sums, the others add to them.
    for (int sy = rowsFrom; sy < rowsTo && columnCount > 0; ++sy) {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(
          picture.pixels.data() + static_cast<std::ptrdiff_t>(sy) * picture.width + firstColumn);
      std::uint32_t* sums = columnSums.data();
      if (sy == rowsFrom) {
        std::copy(bytes, bytes + columnSums.size(), sums);
        continue;
      }
      for (std::size_t i = 0; i < columnSums.size(); ++i) {
        sums[i] += bytes[i];
      }
    }
    const int rows = std::max(0, rowsTo - rowsFrom);
    std::uint32_t* out = image.pixels.data() + static_cast<std::ptrdiff_t>(ty) * width;
    for (int tx = 0; tx < width; ++tx) {
      const int from = columnsFrom[static_cast<std::size_t>(tx)];
      const int to = columnsTo[static_cast<std::size_t>(tx)];
      const auto count = static_cast<std::uint32_t>(rows * std::max(0, to - from));
      if (count == 0) {
        out[tx] = 0;
        continue;
      }
      std::uint32_t channels[4] = {0, 0, 0, 0};
      for (int sx = from; sx < to; ++sx) {
        const std::uint32_t* sum = columnSums.data() + static_cast<std::size_t>(sx - firstColumn) * 4u;
        for (int c = 0; c < 4; ++c) {
          channels[c] += sum[c];
        }
      }
      if (count != average.Count()) {
        average = RoundedAverage(count);
      }
      out[tx] = average(channels[0]) | (average(channels[1]) << 8) | (average(channels[2]) << 16) |
                (average(channels[3]) << 24);
    }
  }
  image.clear = std::all_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) { return p == 0; });
  return image;
}

}  // namespace Engine
