/*
 * Follows a picture from encoded bytes or a named content file, through a texture and a sprite, to
 * the world bounds of a renderer. Tests that look sprites up by name create a headless host first,
 * then a content folder, then write their files, and only then ask for a sprite, so that the
 * lookup sees a complete folder. The host also captures the log, which is how failures are judged:
 * a null result together with an exact number of errors. Sizes and pivots are small round numbers,
 * so the expected bounds can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/host/HeadlessHost.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/resources/Resources.h"
#include "tests/engine/ContentFolder.h"

namespace {

using Engine::HeadlessHost;
using Engine::LogLevel;
using Engine::PixelRect;
using Engine::SceneObject;
using Engine::Vec2;

// Fills a texture with one opaque colour and covers all of it with one sprite. The sides arrive as
// floats because the rectangle needs them so, and they must be whole numbers: the pixel count is
// their product, and it has to match the integer sides given to the texture. The pivot is a
// fraction of the size, not a pixel position.
std::shared_ptr<const Engine::Sprite> MakeSprite(float width, float height, Vec2 pivot, float ppu) {
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), 0xffffffffu);
  auto texture = Engine::Texture::FromPixels(static_cast<int>(width), static_cast<int>(height), pixels);
  return Engine::Sprite::Create(texture, {0, 0, width, height}, pivot, ppu);
}

TEST(Sprite, PivotIsInPixelsFromTheBottomLeftAndBoundsInUnits) {
  // A 1280 x 720 picture at 100 pixels per unit, pivot in the centre: 12.8 x 7.2 units, centred.
  auto background = MakeSprite(1280, 720, {0.5f, 0.5f}, 100.0f);
  EXPECT_EQ(background->Rect(), (PixelRect{0, 0, 1280, 720}));
  // The pivot goes in as a fraction and comes out in pixels: 0.5 x 1280 = 640 and 0.5 x 720 = 360.
  EXPECT_EQ(background->Pivot(), (Vec2{640, 360}));
  EXPECT_FLOAT_EQ(background->LocalBounds().size.x, 12.8f);
  EXPECT_FLOAT_EQ(background->LocalBounds().size.y, 7.2f);
  EXPECT_EQ(background->LocalBounds().center, (Vec2{0, 0}));

  // A pivot on the bottom edge puts the box above the object.
  auto standing = MakeSprite(200, 120, {0.5f, 0.0f}, 200.0f);
  EXPECT_EQ(standing->Pivot(), (Vec2{100, 0}));
  // 120 pixels at 200 per unit are 0.6 units high. With the pivot on the bottom edge the box runs
  // from 0 to 0.6, so its centre is at 0.3, while the width of 1 unit is still split evenly, which
  // puts the right edge at 0.5.
  EXPECT_FLOAT_EQ(standing->LocalBounds().center.y, 0.3f);
  EXPECT_FLOAT_EQ(standing->LocalBounds().Min().y, 0.0f);
  EXPECT_FLOAT_EQ(standing->LocalBounds().Max().x, 0.5f);
}

TEST(Sprite, RendererBoundsFollowTheTransformAndFlip) {
  HeadlessHost host;
  SceneObject& object = SceneObject::Create("o");
  object.SetLocalPosition({2, 1, 0});
  object.SetLocalScale({2, 2, 1});
  auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
  // The picture is 1 x 1 unit with its pivot in the bottom left corner, so the local box runs from
  // 0 to 1. Scaled by 2 and moved to (2, 1), it covers x from 2 to 4 and y from 1 to 3.
  renderer.SetSprite(MakeSprite(100, 100, {0.0f, 0.0f}, 100.0f));
  Engine::Bounds bounds = renderer.WorldBounds();
  EXPECT_FLOAT_EQ(bounds.Min().x, 2.0f);
  EXPECT_FLOAT_EQ(bounds.Max().x, 4.0f);
  EXPECT_FLOAT_EQ(bounds.Max().y, 3.0f);
  // Flipping mirrors the picture about its pivot.
  renderer.SetFlipX(true);
  // The bounds are a value taken before the flip, so they must be asked for again. The pivot stays
  // at x = 2 and the 2 units of width now lie to its left, from 0 to 2.
  bounds = renderer.WorldBounds();
  EXPECT_FLOAT_EQ(bounds.Min().x, 0.0f);
  EXPECT_FLOAT_EQ(bounds.Max().x, 2.0f);
}

TEST(Sprites, LoadsByNameWithTheGroupsMetadata) {
  HeadlessHost host;
  EngineTest::ContentFolder content;
  content.WritePng("art/fruit0/body.png", 40, 20, 0xff00ff00u);
  content.WritePng("art/fruit0/eyes.png", 10, 10, 0xff0000ffu);
  content.WritePng("art/plain/stone.png", 8, 8, 0xff808080u);
  // The outer pivot serves the whole folder and an entry under "sprites" overrides it for one
  // picture. "body" has its own pivot and scale, and "eyes" has no entry, so it shows what is
  // inherited from the group and what falls back to the engine's default.
  content.WriteText("art/fruit0/meta.json",
                    R"({"pivot":[0.5,0.25],"sprites":{"body":{"pivot":[0.5,0.1],"ppu":100}}})");

  auto body = Engine::Sprites::Get("fruit0/body");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->Name(), "fruit0/body");
  EXPECT_EQ(body->Rect(), (PixelRect{0, 0, 40, 20}));
  EXPECT_EQ(body->NormalizedPivot(), (Vec2{0.5f, 0.1f}));
  EXPECT_FLOAT_EQ(body->PixelsPerUnit(), 100.0f);
  // The file is filled with one colour, so which pixel is read does not matter; the check is that
  // the packed value comes through encoding and decoding unchanged.
  EXPECT_EQ(body->GetTexture()->PixelAt(3, 3), 0xff00ff00u);

  auto eyes = Engine::Sprites::Get("fruit0/eyes");
  ASSERT_TRUE(eyes);
  EXPECT_EQ(eyes->NormalizedPivot(), (Vec2{0.5f, 0.25f}));  // the group's pivot
  EXPECT_FLOAT_EQ(eyes->PixelsPerUnit(), Engine::Sprites::DEFAULT_PIXELS_PER_UNIT);

  auto stone = Engine::Sprites::Get("plain/stone");  // no metadata at all
  ASSERT_TRUE(stone);
  EXPECT_EQ(stone->NormalizedPivot(), (Vec2{0.5f, 0.5f}));

  // This compares shared pointers, not contents: the second request must give the very same sprite
  // object.
  EXPECT_EQ(Engine::Sprites::Get("fruit0/body"), body);  // loaded once, shared
  EXPECT_TRUE(host.LogTexts(LogLevel::Error).empty());
}

TEST(Sprites, MissingBrokenAndUnsafeNamesAreLoggedOnceAndGiveNothing) {
  struct Case {
    const char* name;
    const char* logStart;
  };
  // The cases cover three ways to fail: a file that is not there, a file that cannot be decoded,
  // and a name that is refused as a name. The texts are only the beginnings of the expected
  // messages.
  const Case cases[] = {
      {"fruit9/body", "Resource \"art/fruit9/body\" (.png, .jpg, .jpeg) was not found"},
      {"broken/picture", "Sprite \"broken/picture\" could not be decoded"},
      {"../outside", "Sprite name \"../outside\" refused"},
      {"/etc/passwd", "Sprite name \"/etc/passwd\" refused"},
      {"a//b", "Sprite name \"a//b\" refused"},
      {"", "Sprite name \"\" refused"},
  };
  for (const Case& c : cases) {
    // Every case gets its own host and folder, so the error count starts from zero and no lookup
    // remembered from an earlier case can affect it.
    HeadlessHost host;
    EngineTest::ContentFolder content;
    content.WriteText("art/broken/picture.png", "not a picture");
    EXPECT_FALSE(Engine::Sprites::Get(c.name)) << c.name;
    // The second request must fail as the first did but add nothing to the log, which is why
    // exactly one error is expected below.
    EXPECT_FALSE(Engine::Sprites::Get(c.name)) << c.name;
    const auto errors = host.LogTexts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.name;
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test: it gives 0 on a match and npos otherwise. The rest of the message may vary.
    EXPECT_EQ(errors[0].rfind(c.logStart, 0), 0u) << errors[0];
  }
}

// A configured sprite is only decoded when something asks for it: a broken picture that is
// replaced first is never read (so never reported), one that is asked for is read once.
TEST(Sprites, AConfiguredSpriteIsDecodedOnlyWhenAskedFor) {
  HeadlessHost host;
  EngineTest::ContentFolder content;
  content.WriteText("art/broken/picture.png", "not a picture");
  content.WritePng("art/g/s.png", 4, 2, 0xffffffffu);
  SceneObject& object = SceneObject::Create("o");
  auto& replaced = object.AddComponent<Engine::SpriteRenderer>();
  replaced.Configure(nlohmann::json{{"sprite", "broken/picture"}});
  const auto replacement = MakeSprite(8, 8, {0.5f, 0.5f}, 100.0f);
  replaced.SetSprite(replacement);
  // The getter is called before the log is checked on purpose: reading the sprite after a
  // replacement must not set off the load of the configured name either.
  EXPECT_EQ(replaced.GetSprite(), replacement);
  EXPECT_TRUE(host.LogTexts(LogLevel::Error).empty());

  auto& asked = SceneObject::Create("p").AddComponent<Engine::SpriteRenderer>();
  asked.Configure(nlohmann::json{{"sprite", "g/s"}});
  ASSERT_TRUE(asked.GetSprite());
  // A configured name and a direct request share one loaded sprite, so the pointers are equal.
  EXPECT_EQ(asked.GetSprite(), Engine::Sprites::Get("g/s"));
  EXPECT_FLOAT_EQ(asked.WorldBounds().size.x, 4.0f / Engine::Sprites::DEFAULT_PIXELS_PER_UNIT);

  auto& broken = SceneObject::Create("q").AddComponent<Engine::SpriteRenderer>();
  broken.Configure(nlohmann::json{{"sprite", "broken/picture"}});
  EXPECT_FALSE(broken.GetSprite());
  EXPECT_FALSE(broken.GetSprite());
  // The count covers the whole test, as there is one host. It shows that the two reads of the
  // broken sprite reported it once, and that the replaced renderer, configured with the same name,
  // added nothing.
  EXPECT_EQ(host.LogTexts(LogLevel::Error).size(), 1u);
}

TEST(Sprites, BrokenMetadataFallsBackToTheDefaults) {
  HeadlessHost host;
  EngineTest::ContentFolder content;
  content.WritePng("art/g/s.png", 4, 4, 0xffffffffu);
  content.WriteText("art/g/meta.json", "{ not json");
  // Unreadable metadata must not cost the picture: the sprite still loads, with the centred pivot
  // of a folder that has no metadata, and the single error comes from the metadata file.
  auto sprite = Engine::Sprites::Get("g/s");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->NormalizedPivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(host.LogTexts(LogLevel::Error).size(), 1u);
}

}  // namespace

namespace {

TEST(Texture, DecodesEncodedPicturesFromBytesAndRefusesOthers) {
  HeadlessHost host;
  EngineTest::ContentFolder content;
  content.WritePng("picture.png", 12, 7, 0xff336699u);
  std::ifstream file(content.Root() / "picture.png", std::ios::binary);
  // The extra parentheses around the first iterator are needed. Without them the line would be
  // parsed as the declaration of a function, not as a vector filled from the file.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string error;
  auto texture = Engine::Texture::Decode(bytes, error);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->Width(), 12);
  EXPECT_EQ(texture->Height(), 7);
  // In a 12 x 7 picture (11, 6) is the last pixel of both axes, so the whole size has to be
  // addressable.
  EXPECT_EQ(texture->PixelAt(11, 6), 0xff336699u);
  // A sprite of the whole picture at 100 pixels per unit, as a background is made.
  auto sprite = Engine::Sprite::Create(texture, {0, 0, 12, 7}, {0.5f, 0.5f}, 100.0f);
  EXPECT_FLOAT_EQ(sprite->LocalBounds().size.x, 0.12f);

  const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5};
  EXPECT_FALSE(Engine::Texture::Decode(garbage, error));
  EXPECT_FALSE(error.empty());
  // Empty input must be refused as well. Only the result is checked here, because the error string
  // still holds the text of the failure before.
  EXPECT_FALSE(Engine::Texture::Decode(std::vector<std::uint8_t>{}, error));
}

}  // namespace

namespace {

// An 8 x 8 JPEG of one colour, 0xff336699 before compression.
const std::vector<std::uint8_t> kJpegPicture = {
      0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01,
      0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43,
      0x00, 0x03, 0x02, 0x02, 0x03, 0x02, 0x02, 0x03, 0x03, 0x03, 0x03, 0x04,
      0x03, 0x03, 0x04, 0x05, 0x08, 0x05, 0x05, 0x04, 0x04, 0x05, 0x0a, 0x07,
      0x07, 0x06, 0x08, 0x0c, 0x0a, 0x0c, 0x0c, 0x0b, 0x0a, 0x0b, 0x0b, 0x0d,
      0x0e, 0x12, 0x10, 0x0d, 0x0e, 0x11, 0x0e, 0x0b, 0x0b, 0x10, 0x16, 0x10,
      0x11, 0x13, 0x14, 0x15, 0x15, 0x15, 0x0c, 0x0f, 0x17, 0x18, 0x16, 0x14,
      0x18, 0x12, 0x14, 0x15, 0x14, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x03, 0x04,
      0x04, 0x05, 0x04, 0x05, 0x09, 0x05, 0x05, 0x09, 0x14, 0x0d, 0x0b, 0x0d,
      0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
      0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
      0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
      0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
      0x14, 0x14, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x08, 0x03,
      0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00,
      0x15, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0xff, 0xc4, 0x00, 0x14,
      0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00, 0x14, 0x01, 0x01,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x07, 0xff, 0xc4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03,
      0x11, 0x00, 0x3f, 0x00, 0x91, 0x00, 0x5b, 0x17, 0xbf, 0xff, 0xd9
};

// Compares two packed colours byte by byte, so that a small difference in one channel is not
// weighed by its place in the word. With a tolerance of 2, 0xff336699 and 0xff33669b are near (153
// against 155), while 0xff33669c is not.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    // The bytes are widened to signed integers so that the subtractions below can go negative;
    // unsigned ones would wrap round to huge values.
    const int x = static_cast<int>((a >> shift) & 0xffu);
    const int y = static_cast<int>((b >> shift) & 0xffu);
    if (x - y > tolerance || y - x > tolerance) {
      return false;
    }
  }
  return true;
}

// A background is a picture read as bytes, decoded and cut into one sprite at run time.
TEST(Texture, BackgroundBytesOfEitherFormatBecomeASpriteOnARenderer) {
  struct Case {
    const char* name;
    const char* file;
  };
  const Case cases[] = {{"png", "art/backgrounds/test.png"}, {"jpeg", "art/backgrounds/test.jpg"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case means that only one of the two files exists when the sprite is
    // later looked up by its name without an extension.
    HeadlessHost host;
    EngineTest::ContentFolder content;
    if (std::string(c.name) == "png") {
      content.WritePng(c.file, 8, 8, 0xff336699u);
    } else {
      // An output stream creates the file but not its folders, so these have to exist first.
      std::filesystem::create_directories((content.Root() / c.file).parent_path());
      // The stream is a temporary and closes at the end of this statement, so the bytes are on
      // disk before they are read back. Binary mode keeps them from being altered as line endings.
      std::ofstream(content.Root() / c.file, std::ios::binary)
          .write(reinterpret_cast<const char*>(kJpegPicture.data()), static_cast<std::streamsize>(kJpegPicture.size()));
    }
    const auto bytes = Engine::Resources::Bytes(c.file);
    ASSERT_TRUE(bytes);
    std::string error;
    auto texture = Engine::Texture::Decode(*bytes, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 8);
    // JPEG is lossy, so each channel may be off by 2. The PNG case passes through the same check.
    EXPECT_TRUE(Near(texture->PixelAt(4, 4), 0xff336699u, 2)) << std::hex << texture->PixelAt(4, 4);

    SceneObject& background = SceneObject::Create("Background");
    background.SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto& renderer = background.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(Engine::Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f},
                                              Engine::Sprites::DEFAULT_PIXELS_PER_UNIT));
    // 8 pixels come to 0.04 units at the default of 200 pixels per unit. The centred pivot keeps
    // the middle of the box at the object's own x of 1.
    EXPECT_NEAR(renderer.WorldBounds().size.x, 0.04f, 1e-6f);
    EXPECT_NEAR(renderer.WorldBounds().center.x, 1.0f, 1e-6f);
    // The same file is a sprite by name too, whichever of the two extensions it has.
    EXPECT_TRUE(Engine::Sprites::Get("backgrounds/test"));
    EXPECT_TRUE(host.LogTexts(LogLevel::Error).empty());
  }
}

}  // namespace
