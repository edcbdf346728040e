// A picture's pixels as the software painter draws them.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// Pixels as premultiplied 0xAARRGGBB, row by row from the top.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  // Every pixel fully transparent (the middle of a ring stretched in nine parts): drawing
  // it changes nothing. Known for the scaled copies.
  bool clear = false;
};

}  // namespace Engine
