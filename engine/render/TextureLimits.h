// How big a picture may be, read from its header before anything is decoded: a PNG whose
// header claims 100000 x 100000 pixels would otherwise make the decoder ask for tens of
// gigabytes. No renderer we draw with takes a texture wider or taller than 8192 pixels.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace Engine {

inline constexpr int MAX_TEXTURE_SIDE = 8192;

struct PictureSize {
  long long width = 0;
  long long height = 0;
};

// The size a PNG (IHDR) or JPEG (start of frame) header gives; nothing for other bytes or
// a header cut short.
std::optional<PictureSize> ReadPictureSize(std::span<const std::byte> bytes);

// Why a picture of this size is refused; empty when it may be decoded.
std::string SizeProblem(PictureSize size);

}  // namespace Engine
