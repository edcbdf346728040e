/*
 * Finds a picture's pixel size in the leading bytes of a PNG or JPEG, and words the reason a size
 * is refused. ReadPictureSize tries the PNG layout first and the JPEG one if that gives nothing;
 * each parser starts with its own signature, so bytes of neither kind fall through both. The
 * parsers return whatever the header claims, zero or enormous, so a caller has to pass the result
 * to SizeProblem before decoding.
 */
#include "engine/render/TextureLimits.h"

#include <array>
#include <cstdint>

namespace Engine {
namespace {

// Does no bounds check: at must be below bytes.size(), which the parsers ensure before they read.
unsigned Byte(std::span<const std::byte> bytes, std::size_t at) { return std::to_integer<unsigned>(bytes[at]); }

// The first byte is the high one: 0x02 0x80 gives 2 * 256 + 128 = 640.
unsigned BigEndian16(std::span<const std::byte> bytes, std::size_t at) {
  return (Byte(bytes, at) << 8) | Byte(bytes, at + 1);
}

std::uint32_t BigEndian32(std::span<const std::byte> bytes, std::size_t at) {
  return (std::uint32_t{BigEndian16(bytes, at)} << 16) | BigEndian16(bytes, at + 2);
}

std::optional<PictureSize> PngSize(std::span<const std::byte> bytes) {
  constexpr std::array<unsigned, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  constexpr std::size_t IHDR_END = 24;  // signature, chunk length, "IHDR", width, height
  if (bytes.size() < IHDR_END) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < SIGNATURE.size(); ++i) {
    if (Byte(bytes, i) != SIGNATURE[i]) {
      return std::nullopt;
    }
  }
  if (Byte(bytes, 12) != 'I' || Byte(bytes, 13) != 'H' || Byte(bytes, 14) != 'D' || Byte(bytes, 15) != 'R') {
    return std::nullopt;
  }
  // PictureSize holds long long, so even a claimed side of 4294967295 arrives unchanged instead of
  // turning negative.
  return PictureSize{BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
}

// Walks the JPEG's segments up to the first start-of-frame marker, which holds the size.
std::optional<PictureSize> JpegSize(std::span<const std::byte> bytes) {
  if (bytes.size() < 4 || Byte(bytes, 0) != 0xff || Byte(bytes, 1) != 0xd8) {
    return std::nullopt;
  }
  std::size_t at = 2;
  // A pass may read a marker and its length, four bytes in all; with fewer left the walk ends
  // without a size.
  while (at + 4 <= bytes.size()) {
    if (Byte(bytes, at) != 0xff) {
      return std::nullopt;
    }
    const unsigned marker = Byte(bytes, at + 1);
    // Stepping one byte lets the second 0xff begin the marker: ff ff c0 is read next as ff c0.
    if (marker == 0xff) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xd9 || marker == 0xda) {  // end of image or start of scan before any frame
      return std::nullopt;
    }
    // 0xc4, 0xc8 and 0xcc lie inside the range but are not frame headers, so they are stepped over
    // like other segments.
    const bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (startOfFrame) {
      // Marker (2), length (2), precision (1), height (2) and width (2) make nine bytes. Height is
      // stored first, so width is read from the later offset.
      if (at + 9 > bytes.size()) {
        return std::nullopt;
      }
      return PictureSize{BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
    }
    const unsigned length = BigEndian16(bytes, at + 2);
    if (length < 2) {
      return std::nullopt;
    }
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16 is
    // followed by one at 20.
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::span<const std::byte> bytes) {
  if (auto size = PngSize(bytes)) {
    return size;
  }
  return JpegSize(bytes);
}

std::string SizeProblem(PictureSize size) {
  if (size.width <= 0 || size.height <= 0) {
    return "its header gives a size of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           " pixels";
  }
  // A side of exactly MAX_TEXTURE_SIDE is still accepted.
  if (size.width > MAX_TEXTURE_SIDE || size.height > MAX_TEXTURE_SIDE) {
    return "it is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           " pixels, larger than the " + std::to_string(MAX_TEXTURE_SIDE) + " x " + std::to_string(MAX_TEXTURE_SIDE) +
           " a picture may be";
  }
  return {};
}

}  // namespace Engine
