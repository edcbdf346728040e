// What masks and the focus ring put on the screen, read back from both painters: the
// software one (offscreen frames) and SDL's renderer (the window's).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/host/HeadlessHost.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SdlPainter.h"
#include "engine/sdl/Frame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/UiPanel.h"

namespace {

using Engine::HeadlessHost;
using Engine::Image;
using Engine::SceneObject;
using Engine::Texture;
using Engine::Vec2;
using EngineTest::Panel;

// SDL's software renderer on a picture in memory: the window's painter without a window.
class RendererTarget {
 public:
  RendererTarget(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
    if (renderer_ != nullptr) {
      painter_ = std::make_unique<Engine::SdlPainter>(renderer_);
    }
  }
  ~RendererTarget() {
    painter_.reset();
    if (renderer_ != nullptr) {
      SDL_DestroyRenderer(renderer_);
    }
    SDL_FreeSurface(surface_);
  }
  RendererTarget(const RendererTarget&) = delete;
  RendererTarget& operator=(const RendererTarget&) = delete;

  Engine::Painter* GetPainter() { return painter_.get(); }
  std::uint32_t PixelAt(int x, int y) const {
    SDL_RenderFlush(renderer_);
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] | 0xff000000u;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<Engine::SdlPainter> painter_;
};

// A 640 x 400 screen, half the reference size: reference (640, 400) is pixel (320, 200).
// A blue 200 x 200 mask in the middle (pixels 270..370 by 150..250) holds a red bar far
// wider than itself and a green square turned so that it pokes out of the top.
struct MaskedScene {
  HeadlessHost host{{640, 400}};
  MaskedScene() {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    SceneObject& mask = Panel("Mask", canvas, {200, 200}, {0, 0});
    mask.AddComponent<Image>().SetColor({0, 0, 1, 1});
    mask.AddComponent<Engine::RectMask>();
    Panel("Bar", mask, {600, 40}, {0, 0}).AddComponent<Image>().SetColor({1, 0, 0, 1});
    SceneObject& turned = Panel("Turned", mask, {120, 120}, {0, 100});
    turned.AddComponent<Image>().SetColor({0, 1, 0, 1});
    turned.SetLocalRotation(45.0f);
    host.Step();
  }
};

struct Probe {
  int x;
  int y;
  std::uint32_t colour;
};
// Inside the mask the bar and the turned square show; outside it only the black background.
constexpr Probe MASK_PROBES[] = {
    {300, 200, 0xffff0000u}, {200, 200, 0xff000000u}, {420, 200, 0xff000000u},  // the bar, cut at the sides
    {320, 155, 0xff00ff00u}, {320, 140, 0xff000000u},                           // the square, cut at the top
    {280, 240, 0xff0000ffu},
};

TEST(UiClipDraw, AMaskClipsItsChildrenInTheSoftwarePainter) {
  MaskedScene scene;
  std::string error;
  auto target = Engine::OffscreenTarget::Open(640, 400, error);
  ASSERT_TRUE(target) << error;
  Engine::DrawFrame(scene.host.GetRuntime(), target->GetPainter());
  const std::shared_ptr<Texture> picture = target->Snapshot();
  for (const Probe& probe : MASK_PROBES) {
    EXPECT_EQ(picture->PixelAt(probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
  }
  EXPECT_FALSE(target->GetPainter().Clip().has_value()) << "the frame ends unclipped";
}

TEST(UiClipDraw, AMaskClipsItsChildrenInTheRenderersPainter) {
  MaskedScene scene;
  RendererTarget target(640, 400);
  ASSERT_NE(target.GetPainter(), nullptr) << SDL_GetError();
  Engine::DrawFrame(scene.host.GetRuntime(), *target.GetPainter());
  for (const Probe& probe : MASK_PROBES) {
    EXPECT_EQ(target.PixelAt(probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
  }
}

// The trophy panel's look: a list of rows in a masked scroll view scrolled half-way, and a
// focused button beside it, in the shipped art.
struct TrophyPanel {
  HeadlessHost host;
  SceneObject* content = nullptr;
  Engine::ScrollView* view = nullptr;
  Engine::Button* back = nullptr;

  TrophyPanel() {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& sky = canvas.AddComponent<Image>();
    sky.SetColor({0.45f, 0.74f, 0.93f, 1.0f});
    SceneObject& panel = Panel("Panel", canvas, {940, 700}, {0, 0});
    panel.AddComponent<Image>().SetSpriteByName("ui/panel_trophy");
    SceneObject& viewport = Panel("View", panel, {800, 510}, {0, -30});
    viewport.AddComponent<Engine::RectMask>();
    view = &viewport.AddComponent<Engine::ScrollView>();
    content = &Panel("Rows", viewport, {800, 9 * 130.0f}, {0, 0});
    auto* rect = content->GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    view->SetContent(rect);
    for (int i = 0; i < 9; ++i) {
      SceneObject& row = Panel("Row", *content, {780, 120}, {0, -65.0f - 130.0f * static_cast<float>(i)});
      row.GetComponent<Engine::RectTransform>()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
      row.AddComponent<Image>().SetSpriteByName("ui/row_achievement");
      Panel("Icon", row, {96, 99}, {-310, 0})
          .AddComponent<Image>()
          .SetSpriteByName(i % 3 == 2 ? "achievements/locked" : "achievements/achievement" + std::to_string(i));
      auto& title = Panel("Title", row, {520, 60}, {60, 0}).AddComponent<Engine::Label>();
      title.SetText("Row " + std::to_string(i + 1));
      title.SetFontSize(40);
      title.SetColor({1.0f, 0.96f, 0.86f, 1.0f});
      title.SetAlignment(Engine::HorizontalAlign::Left, Engine::VerticalAlign::Middle);
    }
    SceneObject& button = Panel("Back", panel, {110, 116}, {-440, 320});
    button.AddComponent<Image>().SetSpriteByName("ui/button_back");
    back = &button.AddComponent<Engine::Button>();
    back->SetDefaultFocus(true);
    host.Step();
    view->SetOffset(view->MaxOffset() / 2.0f);
  }

  // Saved as name in PAIRADISE_PICTURE_DIR, when that is set, to be looked at.
  std::shared_ptr<Texture> Render(const std::string& name) {
    std::string error;
    auto target = Engine::OffscreenTarget::Open(1280, 800, error);
    EXPECT_TRUE(target) << error;
    host.Step();
    Engine::DrawFrame(host.GetRuntime(), target->GetPainter());
    if (const char* folder = std::getenv("PAIRADISE_PICTURE_DIR")) {
      EXPECT_TRUE(target->SavePng(std::string(folder) + "/" + name, error)) << error;
    }
    return target->Snapshot();
  }
};

TEST(UiClipDraw, AHalfScrolledListShowsOnlyInsideItsViewAndTheFocusedButtonWearsTheRing) {
  TrophyPanel panel;
  ASSERT_EQ(Engine::FocusNavigator::Current().Focused(), panel.back);
  EXPECT_NEAR(panel.view->Offset(), (9 * 130.0f - 510.0f) / 2.0f, 0.01f);
  panel.host.StepSeconds(0.5f);  // the ring has arrived
  const std::shared_ptr<Texture> shown = panel.Render("focus-and-scroll.png");
  panel.content->SetActive(false);
  Engine::FocusNavigator::Current().SetVisible(false);
  const std::shared_ptr<Texture> bare = panel.Render("focus-and-scroll-bare.png");
  // The view spans pixels 240..1040 by 175..685 (top down); the back button spans
  // 145..255 by 22..138, its ring 6 pixels further out.
  int changedInside = 0;
  int changedOutside = 0;
  int ringPixels = 0;
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 1280; ++x) {
      const bool changed = shown->PixelAt(x, y) != bare->PixelAt(x, y);
      const bool inView = x >= 240 && x < 1040 && y >= 175 && y < 685;
      const bool nearButton = x >= 125 && x < 275 && y >= 2 && y < 158;
      if (inView) {
        changedInside += changed ? 1 : 0;
      } else if (nearButton) {
        ringPixels += changed ? 1 : 0;
      } else {
        changedOutside += changed ? 1 : 0;
      }
    }
  }
  EXPECT_GT(changedInside, 100000) << "the rows show";
  EXPECT_EQ(changedOutside, 0) << "nothing of the list outside its view";
  EXPECT_GT(ringPixels, 500) << "the ring shows around the focused button";
  const std::uint32_t ring = shown->PixelAt(200, 138 + 6);  // under the button, on the ring
  EXPECT_GT((ring >> 16) & 0xffu, 200u);
  EXPECT_LT(ring & 0xffu, 160u) << "golden";
}

}  // namespace
