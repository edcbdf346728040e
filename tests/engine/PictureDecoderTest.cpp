#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/HeadlessHost.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "tests/engine/ContentFolder.h"

namespace {

using Engine::HeadlessHost;
using Engine::LogLevel;
using Engine::Texture;

// Every pixel different, with every kind of coverage, so a picture put together wrongly
// (rows swapped, channels mixed up, alpha lost) shows.
std::vector<std::uint32_t> Pattern(int width, int height) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto alpha = static_cast<std::uint32_t>((x * 37 + y * 11) % 256);
      pixels.push_back((alpha << 24) | (static_cast<std::uint32_t>(x * 5 % 256) << 16) |
                       (static_cast<std::uint32_t>(y * 3 % 256) << 8) | static_cast<std::uint32_t>((x ^ y) % 256));
    }
  }
  return pixels;
}

// As the picture holds them before it is drawn: straight, not premultiplied.
std::vector<std::uint32_t> StraightPixels(const Texture& texture) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < texture.Height(); ++y) {
    for (int x = 0; x < texture.Width(); ++x) {
      pixels.push_back(texture.PixelAt(x, y));
    }
  }
  return pixels;
}

void WritePattern(const std::filesystem::path& path, int width, int height) {
  std::filesystem::create_directories(path.parent_path());
  std::string error;
  ASSERT_TRUE(Texture::FromPixels(width, height, Pattern(width, height))->SavePng(path.string(), error)) << error;
}

std::vector<char> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG of the pattern at path, then its bytes changed by damage and written back.
void WriteDamagedPattern(const std::filesystem::path& path, int width, int height,
                         const std::function<void(std::vector<char>&)>& damage) {
  WritePattern(path, width, height);
  std::vector<char> bytes = ReadBytes(path);
  damage(bytes);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::shared_ptr<Texture> InBackground(const std::filesystem::path& path, std::vector<std::string>& failures) {
  std::string error;
  auto texture = Texture::LoadFileInBackground(path.string(), error,
                                               [&failures](const std::string& failure) { failures.push_back(failure); });
  EXPECT_TRUE(texture) << path << ": " << error;
  return texture;
}

// Many pictures asked for at once are decoded side by side on the workers; each must come
// out exactly as decoding it here would, whatever its pixel format in the file, and so must
// its premultiplied pixels, whether the workers make those too (for a software painter) or
// they are made when first drawn.
TEST(PictureDecoder, PicturesDecodedOnWorkersHaveThePixelsOfOnesDecodedAtOnce) {
  HeadlessHost host;
  EngineTest::ContentFolder content;
  std::vector<std::filesystem::path> files;
  for (int i = 0; i < 24; ++i) {
    files.push_back(content.Root() / ("pattern" + std::to_string(i) + ".png"));
    WritePattern(files.back(), 40 + i, 30 + 2 * i);
  }
  // An opaque picture, stored without alpha, is turned into the drawing format on a worker.
  content.WritePng("opaque.png", 33, 17, 0xff336699u);
  files.push_back(content.Root() / "opaque.png");

  for (const bool premultiplyOnWorkers : {false, true}) {
    SCOPED_TRACE(premultiplyOnWorkers ? "premultiplied on the workers" : "premultiplied when drawn");
    Texture::PremultiplyWhenDecoding(premultiplyOnWorkers);
    std::vector<std::string> failures;
    std::vector<std::shared_ptr<Texture>> textures;
    for (const auto& file : files) {
      textures.push_back(InBackground(file, failures));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
      SCOPED_TRACE(files[i].string());
      std::string error;
      const auto atOnce = Texture::LoadFile(files[i].string(), error);
      ASSERT_TRUE(atOnce) << error;
      ASSERT_TRUE(textures[i]);
      // The size is the header's, known before the pixels are.
      EXPECT_EQ(textures[i]->Width(), atOnce->Width());
      EXPECT_EQ(textures[i]->Height(), atOnce->Height());
      EXPECT_EQ(textures[i]->Pixels().pixels, atOnce->Pixels().pixels);
    }
    EXPECT_TRUE(failures.empty());
  }
  Texture::PremultiplyWhenDecoding(false);
}

// What is plainly not a picture, or one too big, is refused at once, with the same error
// as decoding at once gives; only a sound header sends the picture to a worker.
TEST(PictureDecoder, BytesThatAreNotAPictureAreRefusedAtOnce) {
  HeadlessHost host;
  EngineTest::ContentFolder content;
  content.WriteText("text.png", "not a picture");
  // A PNG header claiming 100000 x 100000 pixels, and nothing after it.
  const std::vector<std::uint8_t> huge = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                          0,    1,   0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  std::ofstream(content.Root() / "huge.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(huge.data()), static_cast<std::streamsize>(huge.size()));
  for (const char* name : {"text.png", "huge.png", "missing.png"}) {
    SCOPED_TRACE(name);
    const std::string path = (content.Root() / name).string();
    std::string atOnce;
    EXPECT_FALSE(Texture::LoadFile(path, atOnce));
    std::string inBackground;
    bool failedLater = false;
    EXPECT_FALSE(Texture::LoadFileInBackground(path, inBackground, [&](const std::string&) { failedLater = true; }));
    EXPECT_FALSE(inBackground.empty());
    EXPECT_EQ(inBackground, atOnce);
    EXPECT_FALSE(failedLater);
  }
}

// A PNG whose header is sound and whose pixel data is damaged: the sprite has the header's
// size at once, draws nothing, and its failure is reported once, naming the sprite and the
// file, as a picture that cannot be decoded always was.
TEST(PictureDecoder, APictureBrokenPastItsHeaderIsReportedOnceAndHasNoPixels) {
  HeadlessHost host;
  EngineTest::ContentFolder content;
  const std::filesystem::path file = content.Root() / "art" / "broken" / "body.png";
  WriteDamagedPattern(file, 64, 48, [](std::vector<char>& bytes) {
    constexpr std::size_t AFTER_HEADER = 33;  // signature and IHDR chunk
    ASSERT_GT(bytes.size(), AFTER_HEADER + 16);
    for (std::size_t i = AFTER_HEADER + 8; i + 12 < bytes.size(); ++i) {
      bytes[i] = static_cast<char>(0x55 ^ static_cast<int>(i));
    }
  });
  ASSERT_FALSE(HasFatalFailure());

  const auto sprite = Engine::Sprites::Get("broken/body");
  ASSERT_TRUE(sprite);
  EXPECT_FLOAT_EQ(sprite->Rect().width, 64.0f);
  EXPECT_FLOAT_EQ(sprite->Rect().height, 48.0f);
  const Texture& texture = *sprite->GetTexture();
  EXPECT_EQ(texture.PixelAt(10, 10), 0u);
  EXPECT_FALSE(texture.HasPixels());
  EXPECT_TRUE(texture.Pixels().pixels.empty());
  EXPECT_EQ(Engine::Sprites::Get("broken/body"), sprite);
  host.Step();
  const auto errors = host.LogTexts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Sprite \"broken/body\" could not be decoded from " + file.string() + ": ", 0), 0u)
      << errors[0];
}

// The next sprite asked for reports a broken picture that has finished decoding, even when
// nothing has looked at its pixels.
TEST(PictureDecoder, ABrokenPictureIsReportedByTheNextSpriteAskedForOnceItIsDecoded) {
  HeadlessHost host;
  EngineTest::ContentFolder content;
  const std::filesystem::path file = content.Root() / "art" / "broken" / "body.png";
  // The pixel data cut short.
  WriteDamagedPattern(file, 16, 16, [](std::vector<char>& bytes) { bytes.resize(bytes.size() - 20); });
  WritePattern(content.Root() / "art" / "sound" / "one.png", 8, 8);

  ASSERT_TRUE(Engine::Sprites::Get("broken/body"));
  // The worker takes a moment; the frames go on meanwhile.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (host.LogTexts(LogLevel::Error).empty() && std::chrono::steady_clock::now() < giveUp) {
    host.Step();
    ASSERT_TRUE(Engine::Sprites::Get("sound/one"));
    std::this_thread::yield();
  }
  const auto errors = host.LogTexts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Sprite \"broken/body\" could not be decoded", 0), 0u) << errors[0];
}

// A texture dropped while its picture is still queued or being decoded goes at once; the
// worker throws the picture away, and the workers go on decoding what is asked for next.
TEST(PictureDecoder, TexturesDroppedWhileDecodingDoNotHoldUpTheNextPicture) {
  HeadlessHost host;
  EngineTest::ContentFolder content;
  const std::filesystem::path big = content.Root() / "big.png";
  WritePattern(big, 512, 512);
  std::vector<std::string> failures;
  for (int i = 0; i < 40; ++i) {
    InBackground(big, failures);
  }
  const std::filesystem::path small = content.Root() / "small.png";
  WritePattern(small, 9, 5);
  const auto texture = InBackground(small, failures);
  ASSERT_TRUE(texture);
  EXPECT_EQ(StraightPixels(*texture), Pattern(9, 5));
  EXPECT_TRUE(failures.empty());
}

// Until the window's first frame is shown, the pictures of hidden panels must not take the
// CPU from the ones that frame draws: none of them reaches a worker unless released on its
// own (the frame shows it), one the frame (or a panel opened early) takes is decoded at
// once, and the rest follow once all are released.
TEST(PictureDecoder, PicturesHeldUntilTheFirstFrameAreDecodedWhenTakenOrOnceReleased) {
  HeadlessHost host;
  EngineTest::ContentFolder content;
  const std::filesystem::path file = content.Root() / "pattern.png";
  WritePattern(file, 21, 13);
  const std::vector<char> read = ReadBytes(file);
  const std::vector<std::uint8_t> bytes(read.begin(), read.end());
  struct Released {
    ~Released() { Engine::ReleaseHeldPictures(); }
  } released;

  Engine::HoldPicturesAsAsked();
  const auto hidden = Engine::PendingPicture::Start(bytes, false);
  const auto drawn = Engine::PendingPicture::Start(bytes, false);
  const auto background = Engine::PendingPicture::Start(bytes, false, Engine::DecodeOrder::First);
  const auto take = [](Engine::PendingPicture& picture) {
    std::string error;
    Engine::PixelImage premultiplied;
    SDL_Surface* surface = picture.Take(error, premultiplied);
    EXPECT_NE(surface, nullptr) << error;
    const bool whole = surface != nullptr && surface->w == 21 && surface->h == 13;
    SDL_FreeSurface(surface);
    return whole;
  };
  const auto shown = Engine::PendingPicture::Start(bytes, false);
  EXPECT_TRUE(take(*background));
  EXPECT_TRUE(take(*drawn));
  Engine::ReleaseHeldPicture(*shown);
  EXPECT_TRUE(take(*shown));
  EXPECT_FALSE(hidden->Finished());

  Engine::ReleaseHeldPictures();
  EXPECT_TRUE(take(*hidden));
}

}  // namespace
