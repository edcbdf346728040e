// Pixels drawn by the offscreen renderer for small scenes whose result is known exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Shrinking.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/Frame.h"

namespace {

using Engine::HeadlessHost;
using Engine::SceneObject;
using Engine::SpriteRenderer;

// Packed as alpha, red, green, blue from the top byte down, the layout PixelAt and the painters'
// buffers are compared in.
constexpr std::uint32_t RED = 0xffff0000u;
constexpr std::uint32_t GREEN = 0xff00ff00u;
constexpr std::uint32_t BLUE = 0xff0000ffu;
constexpr std::uint32_t BLACK = 0xff000000u;

// A sprite of width x height pixels at 100 pixels per unit: left half one colour, right half another.
std::shared_ptr<const Engine::Sprite> Halves(int width, int height, std::uint32_t left, std::uint32_t right) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows follow one another from the top, so pixel (x, y) is at y * width + x. With an odd
      // width the middle column takes the right colour.
      pixels[static_cast<std::size_t>(y * width + x)] = x < width / 2 ? left : right;
    }
  }
  auto texture = Engine::Texture::FromPixels(width, height, pixels);
  // The region is the whole texture and the pivot its middle, so an object's position is the
  // centre of its picture. 40 pixels at 100 per unit make 0.4 units.
  return Engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                {0.5f, 0.5f}, 100.0f);
}

// A 200 x 100 pixel screen showing 2 x 1 units: world (0, 0) is pixel (100, 50).
class Stage {
 public:
  Stage() : host_({200, 100}) {
    // The orthographic size is half the height shown: 0.5 gives 1 unit over 100 pixels, so one
    // sprite pixel fills one screen pixel at scale 1.
    SceneObject::Create("Camera").AddComponent<Engine::Camera>().SetOrthographicSize(0.5f);
    std::string error;
    target_ = Engine::OffscreenTarget::Open(200, 100, error);
    // Only records the failure, since a constructor cannot use the ASSERT macros, which return
    // from the function.
    EXPECT_TRUE(target_) << error;
  }

  // Returns the renderer so that a test can still flip, fade, turn or scale the sprite before
  // calling Render. The position is in world units: x = 0.5 lands on pixel column 150.
  SpriteRenderer& Add(std::shared_ptr<const Engine::Sprite> sprite, Engine::Vec3 position, const char* layer = "Default") {
    SceneObject& object = SceneObject::Create("sprite");
    object.SetLocalPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(std::move(sprite));
    renderer.SetSortingLayerName(layer);
    return renderer;
  }

  // Pixel (x, y) counted from the top left of the screen after one frame.
  std::shared_ptr<Engine::Texture> Render() {
    // The host steps before the drawing, so the frame shows the scene after its update.
    host_.Step();
    Engine::DrawFrame(host_.GetRuntime(), target_->GetPainter());
    return target_->Snapshot();
  }

  Engine::Painter& GetPainter() { return target_->GetPainter(); }

 private:
  HeadlessHost host_;
  std::unique_ptr<Engine::OffscreenTarget> target_;
};

TEST(Render, SpritesLandWhereTheCameraSaysAndInDrawOrder) {
  Stage stage;
  // Red covers columns 80 to 119 and rows 30 to 69; blue, 20 pixels further right, covers columns
  // 100 to 139. They share columns 100 to 119, where the Items layer wins over Default.
  stage.Add(Halves(40, 40, RED, RED), {0, 0, 0}, "Items");
  stage.Add(Halves(40, 40, BLUE, BLUE), {0.2f, 0, 0}, "Default");  // behind, though added later
  auto picture = stage.Render();
  EXPECT_EQ(picture->PixelAt(100, 50), RED);
  EXPECT_EQ(picture->PixelAt(85, 35), RED);
  EXPECT_EQ(picture->PixelAt(135, 50), BLUE);  // the part of blue not covered
  EXPECT_EQ(picture->PixelAt(10, 10), BLACK);
  // Row 75 lies below both squares, which end at row 69.
  EXPECT_EQ(picture->PixelAt(100, 75), BLACK);
}

TEST(Render, OpacityBlendsAndFlipMirrorsAboutThePivot) {
  Stage stage;
  // The sprite covers columns 30 to 69 around its pivot at 50. Unflipped, column 40 would be red
  // and 60 green; the mirror swaps them without moving the sprite.
  stage.Add(Halves(40, 20, RED, GREEN), {-0.5f, 0, 0}).SetFlipX(true);
  auto& faded = stage.Add(Halves(40, 20, BLUE, BLUE), {0.5f, 0, 0});
  faded.SetOpacity(0.5f);
  auto picture = stage.Render();
  EXPECT_EQ(picture->PixelAt(40, 50), GREEN);
  EXPECT_EQ(picture->PixelAt(60, 50), RED);
  const std::uint32_t blended = picture->PixelAt(150, 50);
  // Half of 255 over black is about 128; the 2 levels of slack allow for rounding. The next check
  // holds red and green at exactly 0.
  EXPECT_NEAR(static_cast<int>(blended & 0xffu), 128, 2);
  EXPECT_EQ(blended & 0x00ffff00u, 0u);
}

TEST(Render, RotatedAndScaledSpritesCoverTheirTransformedBox) {
  Stage stage;
  // A 0.8 x 0.2 unit bar turned a quarter turn stands 80 pixels tall and 20 wide.
  auto& bar = stage.Add(Halves(80, 20, GREEN, GREEN), {0, 0, 0});
  // Turned, the bar covers columns 90 to 109 and rows 10 to 89. Unturned it would miss rows 15 and
  // 85 and would cover column 125.
  bar.Object().SetLocalRotation(90.0f);
  // A 0.2 unit square scaled by 2 covers 40 pixels.
  auto& square = stage.Add(Halves(20, 20, RED, RED), {0.6f, 0, 0});
  // The centre is at column 160, so the doubled square covers 140 to 179. Columns 142 and 178
  // would be missed at scale 1, which reaches only 150 to 169.
  square.Object().SetLocalScale({2, 2, 1});
  auto picture = stage.Render();
  EXPECT_EQ(picture->PixelAt(100, 15), GREEN);
  EXPECT_EQ(picture->PixelAt(100, 85), GREEN);
  EXPECT_EQ(picture->PixelAt(125, 50), BLACK);
  EXPECT_EQ(picture->PixelAt(142, 50), RED);
  EXPECT_EQ(picture->PixelAt(178, 50), RED);
  EXPECT_EQ(picture->PixelAt(160, 25), BLACK);
}

TEST(Render, ASpriteShowsOnlyItsRegionOfTheTexture) {
  Stage stage;
  // The texture's right half, 20 x 20 pixels from x = 20, is the sprite.
  const auto whole = Halves(40, 20, RED, GREEN);
  // The region is given as x, y, width and height. The sprite covers columns 90 to 109; were the
  // whole texture squeezed in, column 92 would be red.
  stage.Add(Engine::Sprite::Create(whole->GetTexture(), {20, 0, 20, 20}, {0.5f, 0.5f}, 100.0f), {0, 0, 0});
  auto picture = stage.Render();
  EXPECT_EQ(picture->PixelAt(92, 50), GREEN);
  EXPECT_EQ(picture->PixelAt(108, 42), GREEN);
  EXPECT_EQ(picture->PixelAt(112, 50), BLACK);
}

TEST(Render, ASpriteBlownUpFarBeyondTheScreenStillDrawsOnlyWhatShows) {
  // 0.4 units scaled 100 000 times would be a picture of 4 million pixels a side.
  Stage stage;
  // The pivot stays at column 100, so the seam between red and green does too, however large the
  // scale.
  stage.Add(Halves(40, 40, RED, GREEN), {0, 0, 0}).Object().SetLocalScale({100000, 100000, 1});
  auto& turned = stage.Add(Halves(40, 40, BLUE, BLUE), {0.5f, 0, 0}, "Items");
  turned.Object().SetLocalScale({3, 3, 1});
  // The turned square is 120 pixels a side, and its corners reach about 85 pixels from column 150.
  // It stops near column 65 and leaves column 20 to the red one.
  turned.Object().SetLocalRotation(45.0f);
  auto picture = stage.Render();
  EXPECT_EQ(picture->PixelAt(20, 50), RED);  // the left half covers the whole left of the screen
  EXPECT_EQ(picture->PixelAt(150, 50), BLUE);
}

TEST(Render, SpritesOffTheScreenAreNotHandedToTheRenderer) {
  Stage stage;
  stage.Add(Halves(20, 20, RED, RED), {0, 0, 0});
  // 5 units to the right is column 600 on a screen 200 wide, so this sprite must add no quad to
  // the count.
  stage.Add(Halves(20, 20, RED, RED), {5, 0, 0});
  stage.Render();
  EXPECT_EQ(stage.GetPainter().QuadCount(), 1);
}

}  // namespace

namespace {

TEST(SoftwarePainter, BandsOfRowsDrawnAtOnceGiveTheSamePictureAsOneThread) {
  // The left half is half transparent, so a pixel blended twice or left out shows as a different
  // colour.
  const auto sprite = Halves(30, 20, 0x80ff0000u, 0xff00ff00u);
  std::vector<std::uint32_t> single(64 * 48), banded(64 * 48);
  // After the buffer come width, height, the length of a row in bytes and the number of threads.
  Engine::SoftwarePainter one(single.data(), 64, 48, 64 * 4, 1);
  Engine::SoftwarePainter three(banded.data(), 64, 48, 64 * 4, 3);
  for (Engine::Painter* painter : {static_cast<Engine::Painter*>(&one), static_cast<Engine::Painter*>(&three)}) {
    painter->Clear({0.2f, 0.3f, 0.4f, 1});
    // A turned quad across every band, a faded one, a mirrored one and a line.
    painter->DrawTexture(*sprite->GetTexture(), {0, 0, 30, 20}, {{{32, 2}, {60, 24}, {32, 46}, {4, 24}}},
                         Engine::Color::White());
    painter->DrawTexture(*sprite->GetTexture(), {0, 0, 30, 20}, {{{10, 10}, {40, 10}, {40, 30}, {10, 30}}},
                         {1, 1, 1, 0.5f});
    // The corners run from right to left, which mirrors the picture. The lower edge at 50 passes
    // the last row, 47, so the quad is also cut off at the bottom.
    painter->DrawTexture(*sprite->GetTexture(), {0, 0, 30, 20}, {{{60, 30}, {30, 30}, {30, 50}, {60, 50}}},
                         Engine::Color::White());
    painter->DrawLine({0, 0}, {63, 47}, {1, 1, 1, 1});
    painter->Finish();
  }
  // Compared for exact equality, so even one level of difference where two bands meet fails.
  EXPECT_EQ(single, banded);
  EXPECT_NE(single[24 * 64 + 32], single[0]);  // something was drawn in the middle
}

// A painter that keeps its picture from frame to frame and draws again only what changed
// must still give, frame after frame, the picture a fresh painter draws from scratch: a
// sprite that moves, turns, fades or goes, a frame left as it was, a clip and a line.
TEST(SoftwarePainter, RepaintingOnlyWhatChangedGivesTheFullPictureEveryFrame) {
  const auto sprite = Halves(30, 20, 0x80ff0000u, 0xff00ff00u);
  const auto& texture = *sprite->GetTexture();
  struct Frame {
    const char* what;
    std::function<void(Engine::Painter&)> draw;
  };
  // Shared by many of the frames, so that one draw stays the same while others around it change.
  const auto still = [&](Engine::Painter& painter) {
    painter.DrawTexture(texture, {0, 0, 30, 20}, {{{4, 4}, {34, 4}, {34, 24}, {4, 24}}}, Engine::Color::White());
  };
  // The order matters: the keeping painter goes from each frame to the next, so an entry tests the
  // change from the one before it as much as its own picture.
  const Frame frames[] = {
      {"a still sprite and a faded one", [&](Engine::Painter& painter) {
         still(painter);
         painter.DrawTexture(texture, {0, 0, 30, 20}, {{{20, 20}, {50, 20}, {50, 40}, {20, 40}}}, {1, 1, 1, 0.5f});
       }},
      {"the same again", [&](Engine::Painter& painter) {
         still(painter);
         painter.DrawTexture(texture, {0, 0, 30, 20}, {{{20, 20}, {50, 20}, {50, 40}, {20, 40}}}, {1, 1, 1, 0.5f});
       }},
      {"the faded one moved down and turned", [&](Engine::Painter& painter) {
         still(painter);
         painter.DrawTexture(texture, {0, 0, 30, 20}, {{{36, 26}, {60, 36}, {52, 47}, {28, 38}}}, {1, 1, 1, 0.5f});
       }},
      {"it shrinks behind a clip, a line crosses", [&](Engine::Painter& painter) {
         still(painter);
         // The box lets through rows 30 to 39, so the quad, which starts at row 28, loses its top
         // two rows.
         painter.SetClip(Engine::PixelBox{0, 30, 64, 40});
         painter.DrawTexture(texture, {0, 0, 30, 20}, {{{30, 28}, {45, 28}, {45, 38}, {30, 38}}}, {1, 0.5f, 1, 1});
         // Lifted before the line, whose left end at row 44 would otherwise be cut off.
         painter.SetClip(std::nullopt);
         painter.DrawLine({0, 44}, {63, 30}, {1, 1, 1, 1});
       }},
      {"it is gone", still},
      {"another background", [&](Engine::Painter& painter) {
         // The loop has already cleared with the usual colour; this second Clear within the same
         // frame sets a new background, so the area outside the sprites changes as well.
         painter.Clear({0.5f, 0.1f, 0.1f, 1});
         still(painter);
       }},
      {"a sprite beside the still one, in its rows", [&](Engine::Painter& painter) {
         still(painter);
         painter.DrawTexture(texture, {0, 0, 30, 20}, {{{40, 6}, {60, 6}, {60, 20}, {40, 20}}}, Engine::Color::White());
       }},
      {"it slides sideways by a fraction", [&](Engine::Painter& painter) {
         still(painter);
         // A move of 1.4 pixels puts the edges between pixels, so the old and new places differ by
         // something other than whole columns.
         painter.DrawTexture(texture, {0, 0, 30, 20}, {{{41.4f, 6}, {61.4f, 6}, {61.4f, 20}, {41.4f, 20}}},
                             Engine::Color::White());
       }},
      {"a picture stretched over everything, a small one on it", [&](Engine::Painter& painter) {
         // An 8 x 5 pixel region is spread over 61 x 44.3 pixels, so one texel covers several
         // pixels and its sampling has to begin at the right fraction.
         painter.DrawTexture(texture, {10, 2, 8, 5}, {{{1.5f, 2}, {62.5f, 2}, {62.5f, 46.3f}, {1.5f, 46.3f}}},
                             {1, 1, 1, 0.7f});
         painter.DrawTexture(texture, {0, 0, 30, 20}, {{{20.5f, 10}, {30.5f, 10}, {30.5f, 17}, {20.5f, 17}}},
                             Engine::Color::White());
       }},
      {"the small one moves across the stretched one", [&](Engine::Painter& painter) {
         // The stretched draw is the same as in the frame before. Only the small quad moves, 13.2
         // pixels right and 2 down, so what it uncovers has to be taken from the stretched one
         // again.
         painter.DrawTexture(texture, {10, 2, 8, 5}, {{{1.5f, 2}, {62.5f, 2}, {62.5f, 46.3f}, {1.5f, 46.3f}}},
                             {1, 1, 1, 0.7f});
         painter.DrawTexture(texture, {0, 0, 30, 20}, {{{33.7f, 12}, {43.7f, 12}, {43.7f, 19}, {33.7f, 19}}},
                             Engine::Color::White());
       }},
      {"a turned quad, the small one on it", [&](Engine::Painter& painter) {
         painter.DrawTexture(texture, {0, 0, 30, 20}, {{{32, 1}, {63, 24}, {32, 47}, {1, 24}}}, {1, 1, 1, 0.8f});
         painter.DrawTexture(texture, {0, 0, 30, 20}, {{{33.7f, 12}, {43.7f, 12}, {43.7f, 19}, {33.7f, 19}}},
                             Engine::Color::White());
       }},
      {"the small one moves over the turned one", [&](Engine::Painter& painter) {
         // Repeats the turned quad unchanged while the small one moves from row 12 to 30.6, so
         // parts of a slanted picture are drawn again without the whole of it.
         painter.DrawTexture(texture, {0, 0, 30, 20}, {{{32, 1}, {63, 24}, {32, 47}, {1, 24}}}, {1, 1, 1, 0.8f});
         painter.DrawTexture(texture, {0, 0, 30, 20}, {{{27.2f, 30.6f}, {37.2f, 30.6f}, {37.2f, 37.6f}, {27.2f, 37.6f}}},
                             Engine::Color::White());
       }},
      {"many small sprites", [&](Engine::Painter& painter) {
         still(painter);
         for (int i = 0; i < 24; ++i) {
           // Eight columns 8 pixels apart in three rows 15 apart: i = 10 is column 2 of row 1, at
           // (16, 15).
           const float x = static_cast<float>(i % 8) * 8.0f, y = static_cast<float>(i / 8) * 15.0f;
           painter.DrawTexture(texture, {0, 0, 30, 20}, {{{x, y}, {x + 5, y}, {x + 5, y + 4}, {x, y + 4}}},
                               {1, 1, 1, 0.9f});
         }
       }},
      {"each of them steps a little", [&](Engine::Painter& painter) {
         still(painter);
         for (int i = 0; i < 24; ++i) {
           // The same grid moved by (1.6, 0.7), so i = 10 goes to (17.6, 15.7) and 24 separate
           // places change in one frame.
           const float x = static_cast<float>(i % 8) * 8.0f + 1.6f, y = static_cast<float>(i / 8) * 15.0f + 0.7f;
           painter.DrawTexture(texture, {0, 0, 30, 20}, {{{x, y}, {x + 5, y}, {x + 5, y + 4}, {x, y + 4}}},
                               {1, 1, 1, 0.9f});
         }
       }},
  };
  std::vector<std::uint32_t> kept(64 * 48);
  // Lives through all the frames and uses two threads, while the painter it is compared with is
  // made anew for each frame and uses one.
  Engine::SoftwarePainter keeping(kept.data(), 64, 48, 64 * 4, 2);
  for (const Frame& frame : frames) {
    SCOPED_TRACE(frame.what);
    // Filled with an unlikely colour, so a pixel that the fresh painter failed to write would
    // stand out in the comparison.
    std::vector<std::uint32_t> fresh(64 * 48, 0xff123456u);
    Engine::SoftwarePainter drawing(fresh.data(), 64, 48, 64 * 4, 1);
    for (Engine::Painter* painter : {static_cast<Engine::Painter*>(&keeping), static_cast<Engine::Painter*>(&drawing)}) {
      // Both painters get the same calls in the same order, from Clear to Finish; the buffers are
      // compared only after both have finished.
      painter->Clear({0.2f, 0.3f, 0.4f, 1});
      frame.draw(*painter);
      painter->Finish();
    }
    EXPECT_EQ(kept, fresh);
  }
}

// A box drawn again cuts through the draws under it: a stretched or turned one must sample
// its picture there exactly as it does drawn whole, wherever the box begins.
TEST(SoftwarePainter, ASpriteMovingOverStretchedAndTurnedOnesLeavesThemAsAWholeDrawWould) {
  constexpr int SIDE = 16;
  std::vector<std::uint32_t> texels(SIDE * SIDE);
  for (std::size_t i = 0; i < texels.size(); ++i) {
    // Scatters the colours so that neighbouring texels differ strongly: texel 1 is 0xff3779b1 next
    // to a black texel 0. A sample taken one texel off then changes the picture, which a plain
    // colour would hide.
    texels[i] = 0xff000000u | static_cast<std::uint32_t>((i * 2654435761u) & 0xffffffu);
  }
  const auto noise = Engine::Texture::FromPixels(SIDE, SIDE, texels);
  // Both halves let part of the background through, so the pictures below are tested under the
  // small sprite as well as where it has left.
  const auto small = Halves(6, 6, 0x80ff0000u, 0xc00000ffu);
  std::vector<std::uint32_t> kept(96 * 64);
  Engine::SoftwarePainter keeping(kept.data(), 96, 64, 96 * 4, 1);
  for (int step = 0; step < 60; ++step) {
    SCOPED_TRACE(step);
    // x runs from 2 to about 82.8 and y through seven heights from 3 to 40.8. The sprite stays
    // inside the 96 x 64 picture, while its box begins at many different fractions of a pixel.
    const float x = 2.0f + static_cast<float>(step) * 1.37f;
    const float y = 3.0f + static_cast<float>(step % 7) * 6.3f;
    std::vector<std::uint32_t> fresh(96 * 64);
    Engine::SoftwarePainter drawing(fresh.data(), 96, 64, 96 * 4, 1);
    for (Engine::Painter* painter : {static_cast<Engine::Painter*>(&keeping), static_cast<Engine::Painter*>(&drawing)}) {
      painter->Clear({0, 0, 0, 1});
      painter->DrawTexture(*noise, {0, 0, SIDE, SIDE}, {{{0.3f, 0.7f}, {95.1f, 0.7f}, {95.1f, 63.2f}, {0.3f, 63.2f}}},
                           Engine::Color::White());
      painter->DrawTexture(*noise, {2, 3, 9, 7}, {{{48, 2}, {93, 30}, {65, 61}, {20, 33}}}, {1, 1, 1, 0.6f});
      painter->DrawTexture(*small->GetTexture(), {0, 0, 6, 6}, {{{x, y}, {x + 6, y}, {x + 6, y + 6}, {x, y + 6}}},
                           Engine::Color::White());
      painter->Finish();
    }
    // Stops at the first step that differs, because the kept picture carries an error on into
    // later steps.
    ASSERT_EQ(kept, fresh);
  }
}

// What a window is sent again after each frame: the whole picture at first, nothing for a
// frame that looks as the last did, and for a sprite that moves boxes around its old and
// new place, not whole rows.
TEST(SoftwarePainter, OnlyTheBoxesOfWhatChangedAreRepaintedAndReported) {
  const auto sprite = Halves(30, 20, 0x80ff0000u, 0xff00ff00u);
  const auto& texture = *sprite->GetTexture();
  std::vector<std::uint32_t> pixels(64 * 48);
  Engine::SoftwarePainter painter(pixels.data(), 64, 48, 64 * 4, 1);
  // Draws one still sprite and one whose left edge and opacity are chosen by the caller, then
  // hands back the boxes reported for that frame. They can be read only after Finish, and the
  // lambda returns them by value, so a later frame cannot change them.
  const auto frame = [&](float left, float opacity) {
    painter.Clear({0.2f, 0.3f, 0.4f, 1});
    painter.DrawTexture(texture, {0, 0, 30, 20}, {{{4, 4}, {14, 4}, {14, 12}, {4, 12}}}, Engine::Color::White());
    painter.DrawTexture(texture, {0, 0, 30, 20}, {{{left, 30}, {left + 10, 30}, {left + 10, 38}, {left, 38}}},
                        {1, 1, 1, opacity});
    painter.Finish();
    return painter.Repainted();
  };
  const auto covers = [](const std::vector<Engine::PixelBox>& boxes, int x, int y) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Engine::PixelBox& b) {
      // Right and bottom are exclusive: the box {0, 0, 64, 48} holds column 63 but not 64.
      return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
    });
  };
  EXPECT_EQ(frame(20, 0.5f), (std::vector<Engine::PixelBox>{{0, 0, 64, 48}}));
  EXPECT_TRUE(frame(20, 0.5f).empty());
  // 0.0001 of opacity is about 0.03 of one level in 255, less than rounding can show.
  EXPECT_TRUE(frame(20, 0.5001f).empty()) << "a change too small to alter a pixel";
  // The opacity stays at that of the frame before, so the move alone causes the repaint.
  const auto moved = frame(40, 0.5001f);
  // Opposite corners of the old place, columns 20 to 29, and of the new one, columns 40 to 49,
  // both in rows 30 to 37.
  for (const auto& [x, y] : {std::pair{20, 30}, {29, 37}, {40, 30}, {49, 37}}) {
    EXPECT_TRUE(covers(moved, x, y)) << x << ", " << y;
  }
  // The first two points share rows with the moved sprite but lie to either side of it, the third
  // is in the still sprite and the fourth in empty background. Repainting whole rows would fail on
  // the first two.
  for (const auto& [x, y] : {std::pair{4, 30}, {60, 34}, {8, 8}, {30, 10}}) {
    EXPECT_FALSE(covers(moved, x, y)) << x << ", " << y;
  }
}

// A stretched quad (drawn by sampling, not from a scaled copy) covers exactly the pixels
// whose centres lie inside it, as a plain copy does: the parts of a framed button meet
// without a seam or an overlap.
TEST(SoftwarePainter, AStretchedQuadCoversThePixelsWhoseCentresItHolds) {
  const auto solid = Halves(4, 4, RED, RED);
  struct Case {
    float left, right;
    int first, last;  // the columns drawn
  };
  // The centre of column 10 is at 10.5: a left edge at 10.4 takes it in, one at 10.6 leaves it
  // out. In the same way 19.6 keeps column 19, centred at 19.5, and 19.4 drops it.
  const Case cases[] = {{10.0f, 20.0f, 10, 19}, {10.4f, 19.6f, 10, 19}, {10.6f, 19.4f, 11, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    std::vector<std::uint32_t> pixels(32 * 16);
    Engine::SoftwarePainter painter(pixels.data(), 32, 16, 32 * 4, 1);
    painter.Clear({0, 0, 0, 1});
    painter.DrawTexture(*solid->GetTexture(), {0, 0, 4, 4}, {{{c.left, 2}, {c.right, 2}, {c.right, 14}, {c.left, 14}}},
                        Engine::Color::White());
    painter.Finish();
    // Reads row 8, well inside the quad's rows 2 to 13, and goes over the full width, so a column
    // too many fails as well as one too few.
    for (int x = 0; x < 32; ++x) {
      const bool inside = x >= c.first && x <= c.last;
      EXPECT_EQ(pixels[static_cast<std::size_t>(8 * 32 + x)], inside ? RED : BLACK) << "column " << x;
    }
  }
}

}  // namespace

namespace {

// src premultiplied over an opaque dst, each channel rounded: what every blending path must give.
std::uint32_t ExpectedOver(std::uint32_t straight, Engine::Color tint, std::uint32_t dst) {
  // The tint's opacity multiplies the texel's own alpha. For a white tint, 0x80ff0000 over black
  // has alpha 128 / 255, which leaves red at 128 and gives 0xff800000.
  const double alpha = ((straight >> 24) & 0xffu) / 255.0 * tint.a;
  const double tints[3] = {tint.r, tint.g, tint.b};
  std::uint32_t out = 0xff000000u;
  for (int c = 0; c < 3; ++c) {
    // Channel 0 is red at bit 16, channel 1 green at bit 8 and channel 2 blue at bit 0, the same
    // order as in tints.
    const int shift = 16 - 8 * c;
    const double s = ((straight >> shift) & 0xffu) * tints[c] * alpha;
    const double d = ((dst >> shift) & 0xffu) * (1.0 - alpha);
    // Capped at 255 before rounding, so a sum slightly too large cannot spill into the next
    // channel.
    out |= static_cast<std::uint32_t>(std::lround(std::min(255.0, s + d))) << shift;
  }
  return out;
}

TEST(SoftwarePainter, EveryRunLengthBlendsLikeTheFormula) {
  // 37 pixels a row: runs of eight, of four and single pixels all take part.
  constexpr int WIDTH = 37;
  std::vector<std::uint32_t> texels(WIDTH * 2);
  for (std::size_t i = 0; i < texels.size(); ++i) {
    // Mixes clear, opaque and partly transparent texels within short distances: 0 and 5 are clear,
    // 7 is opaque, 1 gets 37 and 8 gets 296 - 256 = 40. A run of neighbours thus seldom has one
    // alpha.
    const std::uint32_t alpha = (i % 5 == 0) ? 0u : (i % 7 == 0) ? 255u : static_cast<std::uint32_t>(i * 37 % 256);
    texels[i] = (alpha << 24) | static_cast<std::uint32_t>((i * 2654435761u) & 0xffffffu);
  }
  auto texture = Engine::Texture::FromPixels(WIDTH, 2, texels);
  // White leaves the texels as they are; the second tint weighs each channel differently and fades
  // too, so swapped channels would show.
  const Engine::Color tints[] = {Engine::Color::White(), {1.0f, 0.5f, 0.25f, 0.6f}};
  for (const Engine::Color tint : tints) {
    std::vector<std::uint32_t> target(WIDTH * 2);
    Engine::SoftwarePainter painter(target.data(), WIDTH, 2, WIDTH * 4, 1);
    const Engine::Color background{0.2f, 0.6f, 0.9f, 1.0f};
    painter.Clear(background);
    // Source and target have the same size and no offset, so target pixel i comes from texel i and
    // the two can be compared by index.
    painter.DrawTexture(*texture, {0, 0, WIDTH, 2}, {{{0, 0}, {WIDTH, 0}, {WIDTH, 2}, {0, 2}}}, tint);
    painter.Finish();
    // The background in bytes: 0.2, 0.6 and 0.9 of 255 are 51, 153 and 229.5, the last rounded up
    // to 230.
    const std::uint32_t dst = 0xff000000u | (51u << 16) | (153u << 8) | 230u;
    for (std::size_t i = 0; i < target.size(); ++i) {
      const std::uint32_t expected = ExpectedOver(texels[i], tint, dst);
      for (int shift = 0; shift < 24; shift += 8) {
        // Two levels of slack for rounding within the blend. Shifts 0, 8 and 16 cover blue, green
        // and red; alpha is not compared.
        EXPECT_NEAR(static_cast<int>((target[i] >> shift) & 0xffu), static_cast<int>((expected >> shift) & 0xffu), 2)
            << "pixel " << i << " channel " << shift / 8;
      }
    }
  }
}

// A picture whose drawn size keeps changing (a button's bounce) is drawn from copies made
// while it first moves, not shrunk anew in every frame after; and wherever it stands still
// it is drawn exactly as a picture that never moved.
TEST(SoftwarePainter, APictureBouncingIsNotShrunkAgainEachFrameAndAtRestIsDrawnAsIfItNeverMoved) {
  constexpr int WIDTH = 160, HEIGHT = 120, SCREEN = 200;
  std::vector<std::uint32_t> texels(WIDTH * HEIGHT);
  for (std::size_t i = 0; i < texels.size(); ++i) {
    texels[i] = 0xff000000u | static_cast<std::uint32_t>((i * 2654435761u) & 0xffffffu);
  }
  auto draw = [&](Engine::SoftwarePainter& painter, const Engine::Texture& texture, float scale) {
    const float half = 0.5f * scale;
    const float cx = SCREEN / 2.0f, cy = SCREEN / 2.0f;
    const float w = WIDTH * half, h = HEIGHT * half;
    painter.Clear({0, 0, 0, 1});
    painter.DrawTexture(texture, {0, 0, WIDTH, HEIGHT}, {{{cx - w, cy - h}, {cx + w, cy - h}, {cx + w, cy + h}, {cx - w, cy + h}}},
                        Engine::Color::White());
    painter.Finish();
  };
  constexpr float REST = 0.625f;
  std::vector<std::uint32_t> still(SCREEN * SCREEN);
  {
    Engine::SoftwarePainter painter(still.data(), SCREEN, SCREEN, SCREEN * 4, 1);
    draw(painter, *Engine::Texture::FromPixels(WIDTH, HEIGHT, texels), REST);
  }
  const auto bouncing = Engine::Texture::FromPixels(WIDTH, HEIGHT, texels);
  std::vector<std::uint32_t> shown(SCREEN * SCREEN);
  Engine::SoftwarePainter painter(shown.data(), SCREEN, SCREEN, SCREEN * 4, 1);
  constexpr int PERIOD = 60;  // frames of one bounce, back at rest at each end
  std::uint64_t shrinksAfterFirstBounce = 0;
  for (int frame = 0; frame <= 4 * PERIOD; ++frame) {
    if (frame == PERIOD + 1) {
      shrinksAfterFirstBounce = Engine::ShrinksMade();
    }
    const float squeeze = 0.15f * std::fabs(std::sin(3.14159265f * static_cast<float>(frame) / PERIOD));
    draw(painter, *bouncing, REST * (1.0f - squeeze));
    if (frame % PERIOD == 0) {
      SCOPED_TRACE(frame);
      EXPECT_EQ(shown, still);
    }
  }
  EXPECT_EQ(Engine::ShrinksMade(), shrinksAfterFirstBounce);
}

}  // namespace
