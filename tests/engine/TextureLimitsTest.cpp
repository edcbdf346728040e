// Pictures whose header claims a size no renderer takes are refused before they are decoded.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/host/HeadlessHost.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLimits.h"
#include "tests/engine/ContentFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the lowest count bytes of the value, the most significant first, as both picture formats
// store their sizes. For example 640 in 4 bytes becomes 0, 0, 2, 128 and 1080 in 2 bytes becomes
// 4, 56. Higher bits that do not fit are dropped.
void PutBigEndian(Bytes& bytes, std::uint32_t value, int count) {
  for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// A PNG's signature and IHDR chunk (8-bit RGBA) followed by an empty IEND: enough for a
// decoder to believe the size and reserve memory for it.
Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
  // The 13 is the length of the IHDR data: 4 bytes of width, 4 of height and 5 of settings.
  Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  PutBigEndian(bytes, width, 4);
  PutBigEndian(bytes, height, 4);
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, colour type, methods, CRC
  bytes.insert(bytes.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
  return bytes;
}

// A JPEG's start, an application segment and a baseline start-of-frame.
Bytes JpegHeader(std::uint32_t width, std::uint32_t height) {
  // Segment lengths count their own two bytes: 6 for the length and "JFIF", 11 for the frame with
  // one component. The additional 0xff before the frame marker is a fill byte, which the format
  // allows and a reader has to skip.
  Bytes bytes = {0xff, 0xd8, 0xff, 0xe0, 0, 6, 'J', 'F', 'I', 'F', 0xff, 0xff, 0xc0, 0, 11, 8};
  // A JPEG frame stores the height before the width, the reverse of a PNG, and has 16 bits for
  // each, so neither may exceed 65535.
  PutBigEndian(bytes, height, 2);
  PutBigEndian(bytes, width, 2);
  bytes.insert(bytes.end(), {1, 1, 0x11, 0});
  return bytes;
}

// The view does not own the bytes, so the vector must outlive it.
std::span<const std::byte> View(const Bytes& bytes) { return std::as_bytes(std::span<const std::uint8_t>(bytes)); }

TEST(TextureLimits, SizeIsReadFromPngAndJpegHeadersAlone) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool readable;
    long long width;
    long long height;
  };
  // Kept in a variable because the shortened case needs two iterators into the same vector. Its 20
  // bytes end just after the width (8 + 4 + 4 + 4), so the height is missing.
  const Bytes png = PngHeader(640, 480);
  const Case cases[] = {
      {"png", png, true, 640, 480},
      {"huge png", PngHeader(100000, 100000), true, 100000, 100000},
      {"jpeg", JpegHeader(1920, 1080), true, 1920, 1080},
      {"png cut short", Bytes(png.begin(), png.begin() + 20), false, 0, 0},
      {"jpeg cut short", Bytes{0xff, 0xd8, 0xff, 0xe0, 0, 6, 'J'}, false, 0, 0},
      {"neither", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, 0, 0},
      {"nothing", Bytes{}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto size = Engine::ReadPictureSize(View(c.bytes));
    ASSERT_EQ(size.has_value(), c.readable);
    if (size) {
      EXPECT_EQ(size->width, c.width);
      EXPECT_EQ(size->height, c.height);
    }
  }
}

TEST(TextureLimits, PictureLargerThanATextureIsRefusedBeforeDecoding) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The wide picture has few pixels but one side that is a single pixel too long, so checking the
  // area alone would not catch it. A size of zero is refused in the same way.
  const Case cases[] = {
      {"png", PngHeader(100000, 100000)},
      {"wide png", PngHeader(Engine::MAX_TEXTURE_SIDE + 1, 1)},
      {"jpeg", JpegHeader(60000, 60000)},
      {"empty png", PngHeader(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(Engine::Texture::Decode(c.bytes, error));
    // These pictures hold no image data and would fail to decode anyway. The word in the message
    // shows that the size was the reason.
    EXPECT_NE(error.find("pixels"), std::string::npos) << error;
  }
}

TEST(TextureLimits, RefusedSpriteIsLoggedByNameAndIsNull) {
  Engine::HeadlessHost host;
  EngineTest::ContentFolder content;
  const Bytes huge = PngHeader(100000, 100000);
  std::filesystem::create_directories(content.Root() / "art/big");
  std::ofstream(content.Root() / "art/big/poster.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(huge.data()), static_cast<std::streamsize>(huge.size()));
  EXPECT_FALSE(Engine::Sprites::Get("big/poster"));
  const auto errors = host.LogTexts(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("big/poster"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("100000 x 100000"), std::string::npos) << errors[0];
}

}  // namespace
