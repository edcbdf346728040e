// Scaling a region of a premultiplied picture down to the size it is shown at, for the
// software painter: each target pixel averages the source pixels it covers, so shrinking
// keeps thin lines.
#pragma once

#include <cstdint>

#include "engine/render/Texture.h"

namespace Engine {

// The region (x, y, sourceWidth, sourceHeight) of picture at width x height, each at least
// one; source pixels outside the picture count for nothing.
PixelImage Shrunk(const PixelImage& picture, int x, int y, int sourceWidth, int sourceHeight, int width, int height);

// How many copies Shrunk has made in this run: what shows a picture being scaled again and
// again (the tests and benchmarks read it).
std::uint64_t ShrinksMade();

}  // namespace Engine
