// The upright frame and the safe area: the canvas's scale on each screen shape, a second
// place for an object that follows the screen as it turns (and gives back exactly what the
// object was built with), a panel kept inside the insets, and the insets as the page and
// the environment give them.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/SafeArea.h"
#include "engine/prefab/EngineComponents.h"
#include "engine/prefab/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ShapeLayout.h"
#include "engine/ui/SafeAreaFit.h"
#include "engine/ui/UiTree.h"
#include "tests/engine/UiScreen.h"

namespace {

using Engine::Insets;
using Engine::ScreenSize;
using Engine::Vec2;

struct ScaleCase {
  ScreenSize screen;
  float scale;
};

TEST(CanvasScaleTest, AWideScreenFitsTheWideFrameAndAnUprightOneTheUprightFrame) {
  // The scale is the smaller of the width and height ratios against the frame, which is 1280 x 800
  // for a wide screen and 640 x 1136 for an upright one. 844 x 390 gives 0.659 and 0.4875, so its
  // height decides. A square screen counts as wide: 800 / 1280 is 0.625.
  const ScaleCase cases[] = {
      {{1280, 800}, 1.0f},     {{2560, 1600}, 2.0f},         {{844, 390}, 390.0f / 800.0f},
      {{800, 800}, 0.625f},    {{320, 568}, 568.0f / 1136.0f}, {{390, 844}, 390.0f / 640.0f},
      {{768, 1024}, 1024.0f / 1136.0f}, {{1080, 2400}, 1080.0f / 640.0f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
    EXPECT_FLOAT_EQ(Engine::Canvas::ScaleFor(c.screen), c.scale);
  }
}

class UprightTest : public ::testing::Test {
 protected:
  // The component types are registered so that Prefabs::Build can make them from their names in
  // the JSON.
  void SetUp() override { Engine::RegisterEngineComponents(); }
  // The insets outlive a single test, so they are cleared here to keep one test's notch out of the
  // next.
  ~UprightTest() override { Engine::SafeArea::Set({}); }

  void Resize(ScreenSize screen) {
    ui.host.GetRuntime().SetScreenSize(screen);
    ui.host.Step();
  }

  EngineTest::UiScreen ui;
};

// The components hold the wide place. The upright one leaves out the size, and the short one has a
// font size alone; what a place omits has to come from the values the object was built with.
const nlohmann::json LABEL = nlohmann::json::parse(R"({
  "name": "Caption",
  "components": [
    {"type": "RectTransform", "position": [-200, 40], "size": [300, 60], "anchorMin": [0, 1], "anchorMax": [0, 1]},
    {"type": "Label", "text": "Hello", "size": 24, "wrap": false},
    {"type": "ShapeLayout",
     "upright": {"position": [0, -80], "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "scale": 0.9, "fontSize": 32,
                 "wrap": true},
     "short": {"fontSize": 28}}
  ]
})");

struct ShapeCase {
  ScreenSize screen;
  float density;
  Engine::ScreenShape shape;
};

TEST(ScreenShapeTest, UprightIsTallerThanWideAndShortIsAWideFrameShownSmallInWindowPixels) {
  // The density turns drawn pixels into window pixels: 2532 x 1170 at 3 is 844 x 390 and so short,
  // while 2560 x 1600 at 2 is 1280 x 800 and wide. 768 x 480, at 0.6 of the wide frame, is not yet
  // small enough. One pixel past square, 800 x 801, is already upright.
  const ShapeCase cases[] = {
      {{1280, 800}, 1.0f, Engine::ScreenShape::Wide},    {{1024, 768}, 1.0f, Engine::ScreenShape::Wide},
      {{844, 390}, 1.0f, Engine::ScreenShape::Short},    {{2532, 1170}, 3.0f, Engine::ScreenShape::Short},
      {{2560, 1600}, 2.0f, Engine::ScreenShape::Wide},   {{768, 480}, 1.0f, Engine::ScreenShape::Wide},
      {{390, 844}, 1.0f, Engine::ScreenShape::Upright},  {{800, 801}, 1.0f, Engine::ScreenShape::Upright},
      {{800, 800}, 1.0f, Engine::ScreenShape::Wide},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
    EXPECT_EQ(Engine::ShapeLayout::ShapeOf(c.screen, c.density), c.shape);
  }
}

TEST_F(UprightTest, AnObjectTakesThePlaceOfEachShapeAsTheScreenTurnsAndItsOwnWhenItIsWideAgain) {
  Engine::SceneObject& object = Engine::SceneObject::Create("Caption", &ui.canvas);
  Engine::Prefabs::Build(object, LABEL);
  auto* rect = object.GetComponent<Engine::RectTransform>();
  auto* label = object.GetComponent<Engine::Label>();
  ASSERT_NE(rect, nullptr);
  ASSERT_NE(label, nullptr);
  ui.host.Step();
  // The second round starts from the short place, and would fail if applying a place had
  // overwritten the values kept for the wide one.
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    Resize({1280, 800});
    EXPECT_EQ(rect->AnchoredPosition(), (Vec2{-200, 40}));
    EXPECT_EQ(rect->AnchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(rect->LayoutScale(), 1.0f);
    EXPECT_EQ(rect->SizeDelta(), (Vec2{300, 60})) << "what the upright place leaves out stays";
    EXPECT_EQ(label->FontSize(), 24.0f);
    EXPECT_FALSE(label->Wrap());
    Resize({390, 844});
    EXPECT_EQ(rect->AnchoredPosition(), (Vec2{0, -80}));
    EXPECT_EQ(rect->AnchorMin(), (Vec2{0.5f, 1}));
    EXPECT_EQ(rect->AnchorMax(), (Vec2{0.5f, 1}));
    EXPECT_EQ(rect->LayoutScale(), 0.9f);
    EXPECT_EQ(rect->SizeDelta(), (Vec2{300, 60}));
    EXPECT_EQ(label->FontSize(), 32.0f);
    EXPECT_TRUE(label->Wrap());
    // Coming straight from upright, the position, anchors and wrap must return to the built values
    // and not linger from the upright place.
    Resize({844, 390});
    EXPECT_EQ(rect->AnchoredPosition(), (Vec2{-200, 40})) << "what the short place leaves out is the wide place";
    EXPECT_EQ(rect->AnchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(rect->LayoutScale(), 1.0f);
    EXPECT_EQ(label->FontSize(), 28.0f);
    EXPECT_FALSE(label->Wrap());
  }
}

TEST_F(UprightTest, AnObjectShownAfterTheScreenTurnedComesUpInTheNewPlace) {
  Engine::SceneObject& object = Engine::SceneObject::Create("Caption", &ui.canvas);
  Engine::Prefabs::Build(object, LABEL);
  ui.host.Step();
  object.SetActive(false);
  Resize({390, 844});
  // No step follows, so the layout has to catch up with the turned screen while the object is
  // being activated.
  object.SetActive(true);
  EXPECT_EQ(object.GetComponent<Engine::RectTransform>()->AnchoredPosition(), (Vec2{0, -80}));
  object.SetActive(false);
  Resize({1280, 800});
  object.SetActive(true);
  EXPECT_EQ(object.GetComponent<Engine::RectTransform>()->AnchoredPosition(), (Vec2{-200, 40}));
}

TEST_F(UprightTest, TheLayoutScaleLeavesTheLocalScaleToAnimations) {
  Engine::SceneObject& object = EngineTest::Panel("Dialog", ui.canvas, {400, 200}, {});
  Engine::ShapeLayout::Place upright;
  upright.scale = 0.5f;
  object.AddComponent<Engine::ShapeLayout>().SetPlaces(upright, {});
  // 640 x 1136 is the upright frame itself, so the canvas scale is 1. The layout's 0.5 and the
  // local scale of 2 multiply to 1, and the panel measures 400 x 200 as built. The local scale
  // still reads 2 because the layout keeps its factor apart.
  Resize({640, 1136});
  object.SetLocalScale({2.0f, 2.0f, 1.0f});
  const std::optional<Engine::UiPlace> place = Engine::PlaceOf(object);
  ASSERT_TRUE(place.has_value());
  const Engine::UiRect bounds = Engine::CanvasBounds(*place);
  EXPECT_FLOAT_EQ(bounds.size.x, 400.0f);
  EXPECT_FLOAT_EQ(bounds.size.y, 200.0f);
  EXPECT_EQ(object.LocalScale().x, 2.0f);
}

// A list's rows are placed by code; a layout that only resizes them must not put them back.
TEST_F(UprightTest, APlaceWithoutAPositionLeavesWhereCodePutTheObject) {
  Engine::SceneObject& object = EngineTest::Panel("Row", ui.canvas, {400, 100}, {});
  Engine::ShapeLayout::Place upright;
  upright.size = Vec2{300, 150};
  object.AddComponent<Engine::ShapeLayout>().SetPlaces(upright, {});
  ui.host.Step();
  auto* rect = object.GetComponent<Engine::RectTransform>();
  for (const ScreenSize screen : {ScreenSize{390, 844}, ScreenSize{1280, 800}, ScreenSize{844, 390}}) {
    SCOPED_TRACE(screen.width);
    // The y differs for each screen, -390, -1280 and -844, so putting back an earlier position or
    // the home at (0, 0) would show.
    const Vec2 placed{0.0f, -static_cast<float>(screen.width)};
    rect->SetAnchoredPosition(placed);
    Resize(screen);
    EXPECT_EQ(rect->AnchoredPosition(), placed);
    EXPECT_EQ(object.GetComponent<Engine::ShapeLayout>()->HomePosition(), Vec2{}) << "its home is where it woke";
  }
}

// The first inset is the top and the third the bottom, with the sides second and fourth. Canvas y
// points up, so the bottom inset becomes the safe rectangle's min.y.
struct InsetCase {
  const char* name;
  ScreenSize screen;
  float density;
  Insets insets;  // window pixels
  Engine::UiRect safe;  // expected, in canvas reference pixels
};

TEST_F(UprightTest, APanelFittedToTheSafeAreaKeepsOutOfTheInsetsInReferencePixels) {
  Engine::SceneObject& panel = Engine::SceneObject::Create("Panel", &ui.canvas);
  auto& rect = panel.AddComponent<Engine::RectTransform>();
  rect.SetPivot({0.0f, 1.0f});
  panel.AddComponent<Engine::SafeAreaFit>();
  // On the upright phone the 34 window pixels at the bottom are 34 * 640 / 390, about 55.8
  // reference pixels, and 844 - 47 - 34 leaves 763 for the height. At density 3 they are 102 drawn
  // pixels against a canvas scale of 1170 / 640, which gives the same 55.8.
  const InsetCase cases[] = {
      {"no insets", {1280, 800}, 1.0f, {}, {{0, 0}, {1280, 800}}},
      {"notch and home bar, upright", {390, 844}, 1.0f, {47, 0, 34, 0},
       {{0, 34 * 640.0f / 390.0f}, {640, (844 - 81) * 640.0f / 390.0f}}},
      {"the same phone at three drawn pixels a window pixel", {1170, 2532}, 3.0f, {47, 0, 34, 0},
       {{0, 34 * 640.0f / 390.0f}, {640, (844 - 81) * 640.0f / 390.0f}}},
      {"notch at the side, held sideways", {844, 390}, 1.0f, {0, 47, 21, 47},
       {{47 * 800.0f / 390.0f, 21 * 800.0f / 390.0f}, {(844 - 94) * 800.0f / 390.0f, (390 - 21) * 800.0f / 390.0f}}},
  };
  for (const InsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::SafeArea::Set(c.insets);
    Engine::SafeArea::SetPixelDensity(c.density);
    Resize(c.screen);
    const std::optional<Engine::UiPlace> place = Engine::PlaceOf(panel);
    ASSERT_TRUE(place.has_value());
    const Engine::UiRect bounds = Engine::CanvasBounds(*place);
    EXPECT_NEAR(bounds.min.x, c.safe.min.x, 0.01f);
    EXPECT_NEAR(bounds.min.y, c.safe.min.y, 0.01f);
    EXPECT_NEAR(bounds.size.x, c.safe.size.x, 0.01f);
    EXPECT_NEAR(bounds.size.y, c.safe.size.y, 0.01f);
  }
  // The density is shared state too, and the fixture clears the insets alone, so it goes back to 1
  // here.
  Engine::SafeArea::SetPixelDensity(1.0f);
}

struct ParseCase {
  const char* text;
  std::optional<Insets> insets;
};

TEST(SafeAreaTest, InsetsAreReadAsFourNumbersOrNotAtAll) {
  // The text is taken whole or refused: an empty field is not read as 0, a trailing unit is not
  // dropped, and an infinite value is refused although it names a float.
  const ParseCase cases[] = {
      {"47,0,34,0", Insets{47, 0, 34, 0}},
      {"12.5,1,2,3", Insets{12.5f, 1, 2, 3}},
      {"", std::nullopt},
      {"1,2,3", std::nullopt},
      {"1,2,3,4,5", std::nullopt},
      {"1,,3,4", std::nullopt},
      {"a,b,c,d", std::nullopt},
      {"1,2,3,4px", std::nullopt},
      {"inf,0,0,0", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Engine::SafeArea::Parse(c.text), c.insets);
  }
}

TEST(SafeAreaTest, ThePageSetsTheInsetsAndNothingNegativeOrNotANumberStands) {
  pairadise_set_safe_area(47, 0, 34, 0);
  EXPECT_EQ(Engine::SafeArea::Get(), (Insets{47, 0, 34, 0}));
  // Unlike the text form, each side is judged alone: the three bad ones become 0 and do not keep
  // the 47 and 34 from before, while the good 3 stands.
  pairadise_set_safe_area(-5, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3);
  EXPECT_EQ(Engine::SafeArea::Get(), (Insets{0, 0, 0, 3}));
  Engine::SafeArea::Set({});
}

}  // namespace
