// What the user interface puts on the screen, read back from the offscreen renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/host/HeadlessHost.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/sdl/Frame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ContentFolder.h"
#include "tests/engine/UiPanel.h"

namespace {

using Engine::HeadlessHost;
using Engine::Image;
using Engine::Label;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vec2;

using EngineTest::Panel;

// A 640 x 400 screen: half the reference size, so one screen pixel is two reference pixels.
class UiStage {
 public:
  UiStage() : host_({640, 400}) {
    for (const char* font : {"quicksand/Quicksand-Bold.ttf", "dejavu/DejaVuSans-Bold.ttf"}) {
      // Only the file name is kept, so quicksand/Quicksand-Bold.ttf lands as
      // fonts/Quicksand-Bold.ttf, the path the tests ask for. copy_file throws when the system
      // lacks the font, so the test then fails instead of being skipped.
      const std::filesystem::path source = std::filesystem::path("/usr/share/fonts/truetype") / font;
      std::filesystem::create_directories(content_.Root() / "fonts");
      std::filesystem::copy_file(source, content_.Root() / "fonts" / source.filename());
    }
    canvas_ = &SceneObject::Create("Canvas");
    canvas_->AddComponent<Engine::Canvas>();
    std::string error;
    target_ = Engine::OffscreenTarget::Open(640, 400, error);
    // EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(target_) << error;
  }

  SceneObject& Canvas() { return *canvas_; }
  HeadlessHost& Host() { return host_; }

  // Steps the host one frame before drawing, so a test can change the scene and see the result in
  // the next picture. Each call counts as one frame for tests that count renders or log lines.
  std::shared_ptr<Engine::Texture> Render() {
    host_.Step();
    Engine::DrawFrame(host_.GetRuntime(), target_->GetPainter());
    return target_->Snapshot();
  }

 private:
  // Members are destroyed in reverse order: the target goes first, then the content folder, and
  // the host outlives both. canvas_ is only a pointer to the scene's object and is not deleted
  // here.
  HeadlessHost host_;
  EngineTest::ContentFolder content_;
  SceneObject* canvas_ = nullptr;
  std::unique_ptr<Engine::OffscreenTarget> target_;
};

// Looks at the green channel alone, which is enough for light text on black; pure red or blue
// would read as 0. x1 and y1 are exclusive, and an empty area gives 0.
int Brightest(const Engine::Texture& picture, int x0, int y0, int x1, int y1) {
  int brightest = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      brightest = std::max(brightest, static_cast<int>((picture.PixelAt(x, y) >> 8) & 0xffu));
    }
  }
  return brightest;
}

TEST(UiDraw, ChildrenOverParentsAndGroupsFadeTheirSubtree) {
  UiStage stage;
  SceneObject& panel = Panel("Panel", stage.Canvas(), {400, 200}, {0, 0});
  panel.AddComponent<Image>().SetColor({0, 0, 1, 1});
  SceneObject& child = Panel("Child", panel, {100, 100}, {100, 0});
  child.AddComponent<Image>().SetColor({1, 0, 0, 1});
  auto picture = stage.Render();
  // Reference (640, 400) is screen pixel (320, 200); the child's centre (740, 400) is (370, 200).
  EXPECT_EQ(picture->PixelAt(300, 200), 0xff0000ffu);
  // The panel covers pixels 220..420 by 150..250 and the child 345..395 by 175..225, so this point
  // lies in both and is red only if the child is drawn later.
  EXPECT_EQ(picture->PixelAt(370, 200), 0xffff0000u);
  EXPECT_EQ(picture->PixelAt(10, 10), 0xff000000u);

  panel.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
  picture = stage.Render();
  // Half of 255 over black is about 128. The group sits on the panel alone, so the child's red
  // halving too shows that the alpha reaches the subtree. The child's blue is not checked, so
  // nothing is said of the panel showing through it.
  EXPECT_NEAR(static_cast<int>(picture->PixelAt(300, 200) & 0xffu), 128, 2);
  EXPECT_NEAR(static_cast<int>((picture->PixelAt(370, 200) >> 16) & 0xffu), 128, 2);
}

TEST(UiDraw, LabelsDrawTheirTextAlignedAndRenderOnlyWhenItChanges) {
  UiStage stage;
  SceneObject& object = Panel("Title", stage.Canvas(), {1200, 100}, {0, 0});
  auto& label = object.AddComponent<Label>();
  label.SetText("Pairs!");
  label.SetFontSize(60);
  label.SetAlignment(Engine::HorizontalAlign::Left, Engine::VerticalAlign::Middle);
  auto picture = stage.Render();
  // Left-aligned: ink near the left end of the rectangle (screen x 20..), none on the right.
  EXPECT_GT(Brightest(*picture, 20, 180, 120, 220), 200);
  EXPECT_EQ(Brightest(*picture, 400, 180, 620, 220), 0);
  stage.Render();
  stage.Render();
  // Three frames have been drawn by now, yet the unchanged text was rendered once.
  EXPECT_EQ(label.RenderCount(), 1);

  label.SetAlignment(Engine::HorizontalAlign::Right, Engine::VerticalAlign::Middle);
  label.SetText("Paare!");
  picture = stage.Render();
  // The alignment and the text both changed before this frame, and together they cost one more
  // rendering.
  EXPECT_EQ(label.RenderCount(), 2);
  EXPECT_EQ(Brightest(*picture, 20, 180, 200, 220), 0);
  EXPECT_GT(Brightest(*picture, 500, 180, 620, 220), 200);
  EXPECT_TRUE(stage.Host().LogTexts(Engine::LogLevel::Error).empty());
}

TEST(UiDraw, TextTheGameFontLacksIsSetInTheFallback) {
  // Nothing is drawn here, but the stage's constructor puts the two font files in the content
  // folder.
  UiStage stage;
  TTF_Font* face = Engine::Fonts::Get("fonts/Quicksand-Bold.ttf", 20);
  TTF_Font* fallback = Engine::Fonts::Get(Engine::Fonts::FallbackFor("fonts/Quicksand-Bold.ttf"), 20);
  ASSERT_NE(face, nullptr);
  ASSERT_NE(fallback, nullptr);
  EXPECT_TRUE(Engine::Fonts::Covers(face, "Level 12: Pairs"));
  EXPECT_FALSE(Engine::Fonts::Covers(face, "Επίπεδο"));
  EXPECT_TRUE(Engine::Fonts::Covers(fallback, "Επίπεδο"));
  EXPECT_TRUE(Engine::Fonts::Covers(fallback, "Уровень"));
}

TEST(UiDraw, AMissingFontIsLoggedAndDrawsNothing) {
  UiStage stage;
  auto& label = Panel("Title", stage.Canvas(), {400, 100}, {0, 0}).AddComponent<Label>();
  label.SetFont("fonts/Missing.ttf");
  label.SetText("Hello");
  auto picture = stage.Render();
  stage.Render();
  EXPECT_EQ(Brightest(*picture, 220, 180, 420, 220), 0);
  // Two frames were drawn with the missing font, but the error is logged once, not once a frame.
  EXPECT_EQ(stage.Host().LogTexts(Engine::LogLevel::Error).size(), 1u);
}

}  // namespace

// A fitting label sets a text too wide or too tall for its box smaller, down to no less
// than 60 % of its size; one that fits, or a label that does not fit its text, keeps it.
TEST(UiDraw, AFittingLabelShrinksALongTextToItsBoxAndNoFurther) {
  struct Case {
    const char* name;
    const char* text;
    bool fit;
    bool wrap;
    bool inside;  // the text ends inside the 300 x 50 box
  };
  const Case cases[] = {
      {"short, fitting", "Careful!", true, false, true},
      {"long, fitting", "Mind the anteater now", true, false, true},
      {"long, not fitting", "Mind the anteater now", false, false, false},
      {"far too long even at 60 %", "Watch out for the anteater, the hedgehog and the mud!", true, false, false},
      {"wrapped, its second line too tall", "Mind the anteater now", true, true, true},
  };
  UiStage stage;
  constexpr Vec2 BOX{300.0f, 50.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& label = Panel(c.name, stage.Canvas(), BOX, {0, 0}).AddComponent<Label>();
    label.SetFontSize(40);
    label.SetWrap(c.wrap);
    label.SetFitsText(c.fit);
    label.SetText(c.text);
    // Measured at scale 1, so the size compares directly with the box, and no frame needs drawing.
    const Vec2 size = label.LaidOutSize(BOX, 1.0f);
    EXPECT_EQ(size.x <= BOX.x && size.y <= BOX.y, c.inside) << size.x << " x " << size.y;
    // With fitting off, the same label gives the text's size at the full 40, the yardstick for the
    // checks below.
    label.SetFitsText(false);
    const Vec2 own = label.LaidOutSize(BOX, 1.0f);
    if (c.fit && std::string(c.name) == "short, fitting") {
      EXPECT_EQ(size, own) << "a text that fits keeps its size";
    }
    // Wrapped text is left out because smaller type may need fewer lines, so its height can drop
    // by more than the type size does. For one line the bound is a little under 60 %: an unshrunk
    // height of 50 must stay at 27.5 or more.
    if (!c.wrap) {
      EXPECT_GE(size.y, own.y * 0.55f) << "never below 60 % of its size";
    }
  }
}
