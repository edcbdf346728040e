// A texture keeps its picture once, in the form the painter drawing it needs: as decoded
// until something draws it, then premultiplied only for the software painter. Whichever
// form it holds, everything that looks at the pixels (a pixel read, a saved PNG, a
// renderer's copy) still finds the same picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/HeadlessHost.h"
#include "engine/render/Texture.h"
#include "tests/engine/ContentFolder.h"

namespace {

using Engine::Texture;

constexpr int WIDTH = 6;
constexpr int HEIGHT = 4;

// Solid, clear and half-covered pixels.
std::vector<std::uint32_t> Picture() {
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < WIDTH * HEIGHT; ++i) {
    const std::uint32_t alpha = i % 3 == 0 ? 0xffu : i % 3 == 1 ? 0x00u : 0x80u;
    pixels.push_back(alpha == 0 ? 0u : (alpha << 24) | static_cast<std::uint32_t>(i * 0x0a1b2c % 0xffffff));
  }
  return pixels;
}

// Channels apart by at most tolerance.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xffu) - static_cast<int>((b >> shift) & 0xffu)) > tolerance) {
      return false;
    }
  }
  return true;
}

// What a half-covered pixel's colour comes back as, read from premultiplied pixels.
constexpr int ROUNDING = 1;

void ExpectThePicture(const std::function<std::uint32_t(int, int)>& pixelAt) {
  const std::vector<std::uint32_t> expected = Picture();
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      const std::uint32_t want = expected[static_cast<std::size_t>(y * WIDTH + x)];
      EXPECT_TRUE(Near(pixelAt(x, y), want, ROUNDING)) << x << "," << y << ": " << std::hex << pixelAt(x, y)
                                                      << " for " << want;
    }
  }
}

TEST(TextureForms, EveryFormKeepsThePictureForWhateverLooksAtIt) {
  Engine::HeadlessHost host;
  EngineTest::ContentFolder content;
  const std::string file = (content.Root() / "picture.png").string();
  std::string error;
  ASSERT_TRUE(Texture::FromPixels(WIDTH, HEIGHT, Picture())->SavePng(file, error)) << error;
  struct Case {
    const char* what;
    std::function<std::shared_ptr<Texture>()> make;
  };
  const Case cases[] = {
      {"as decoded", [&] { return Texture::LoadFile(file, error); }},
      {"premultiplied by the first draw",
       [&] {
         auto texture = Texture::LoadFile(file, error);
         texture->Pixels();
         return texture;
       }},
      {"premultiplied on a worker, nothing else kept",
       [&] {
         Texture::PremultiplyWhenDecoding(true);
         auto texture = Texture::LoadFileInBackground(file, error, [](const std::string&) {});
         Texture::PremultiplyWhenDecoding(false);
         return texture;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::shared_ptr<Texture> texture = c.make();
    ASSERT_TRUE(texture) << error;
    EXPECT_TRUE(texture->HasPixels());
    ExpectThePicture([&](int x, int y) { return texture->PixelAt(x, y); });

    const std::string saved = (content.Root() / "saved.png").string();
    ASSERT_TRUE(texture->SavePng(saved, error)) << error;
    const auto reread = Texture::LoadFile(saved, error);
    ASSERT_TRUE(reread) << error;
    ExpectThePicture([&](int x, int y) { return reread->PixelAt(x, y); });

    // A renderer's copy, drawn over nothing without blending, is the picture itself.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(screen, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* copy = texture->ForRenderer(renderer);
    ASSERT_NE(copy, nullptr);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, copy, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    ExpectThePicture([&](int x, int y) {
      const std::uint32_t pixel = static_cast<const std::uint32_t*>(screen->pixels)[y * screen->pitch / 4 + x];
      return (pixel >> 24) == 0 ? 0u : pixel;
    });
    Texture::ReleaseAllFor(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    // Kept premultiplied, the pixels are the view the painter draws.
    EXPECT_EQ(texture->Pixels().width, WIDTH);
    EXPECT_EQ(&texture->Pixels(), &texture->Pixels());
  }
}

}  // namespace
