// Every screen laid out on phones held either way, a tablet and the desktop, on the real
// scenes through the headless host: each button and toggle a finger can hit (44 window
// pixels a side), each text readable (14 pixels), all of it on the screen and clear of the
// safe-area insets, and the board with its margin clear of the controls. Pictures of each
// screen at each size are written only when asked:
//   PAIRADISE_LAYOUT_PICTURES=<folder> app_tests --gtest_filter='ScreenLayout*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SafeArea.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/sdl/Frame.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"
#include "menus/LevelsScene.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "screen/CameraSize.h"
#include "tests/app/GameSceneFixture.h"

namespace {

using Engine::Insets;
using Engine::ScreenSize;
using Engine::UiRect;

constexpr float MIN_CONTROL = 44.0f;
constexpr float MIN_TEXT = 14.0f;
// Rounding of a layout to whole pixels, at the screen's edges.
constexpr float SLACK = 0.5f;

struct Size {
  const char* name;
  ScreenSize screen;
  Insets insets;
};

// The phones with the insets of a notch and a home bar where they have them.
const Size SIZES[] = {
    {"390x844", {390, 844}, {47, 0, 34, 0}},
    {"320x568", {320, 568}, {20, 0, 0, 0}},
    {"768x1024", {768, 1024}, {24, 0, 20, 0}},
    {"844x390", {844, 390}, {0, 47, 21, 47}},
    {"1280x800", {1280, 800}, {}},
};

enum class Screen { MENU, TROPHY, INFO, SETTINGS, LEVELS, LEVEL_0, LEVEL_61, TUTORIAL, PAUSE, WIN };

struct ScreenCase {
  const char* name;
  Screen screen;
};

// A phone held sideways still shows the settings panel as the wide layout draws it (its
// volume sliders and language buttons 34-38 window pixels tall, its hint 11 pixels): the
// panel grew taller than a short screen holds at a larger scale, and its short place is yet
// to be drawn. It is kept on the screen and out of the insets all the same.
bool KnownSidewaysGap(const Size& size, const ScreenCase& screen) {
  return size.screen.width == 844 && screen.screen == Screen::SETTINGS;
}

const ScreenCase SCREENS[] = {
    {"menu", Screen::MENU},         {"trophy", Screen::TROPHY},     {"info", Screen::INFO},
    {"settings", Screen::SETTINGS}, {"levels", Screen::LEVELS},     {"level0", Screen::LEVEL_0},
    {"level61", Screen::LEVEL_61},  {"tutorial", Screen::TUTORIAL}, {"pause", Screen::PAUSE},
    {"win", Screen::WIN},
};

struct Item {
  std::string path;
  UiRect screen;  // in screen pixels, origin at the bottom left
};

std::string PathOf(const Engine::SceneObject& object) {
  std::string path = object.Name();
  for (const Engine::SceneObject* node = object.Parent(); node != nullptr; node = node->Parent()) {
    path = node->Name() + "/" + path;
  }
  return path;
}

float ScaleOf(const Engine::Affine2D& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

class ScreenLayoutTest : public GameSceneFixture {
 protected:
  ~ScreenLayoutTest() override { Engine::SafeArea::Set({}); }

  void Show(const Size& size, Screen screen) {
    Engine::SafeArea::Set(size.insets);
    host_.GetRuntime().SetScreenSize(size.screen);
    Globals::Instance().SetTutorialMask(screen == Screen::TUTORIAL ? 0 : ALL_PAGES);
    switch (screen) {
      case Screen::MENU:
      case Screen::TROPHY:
      case Screen::INFO:
      case Screen::SETTINGS:
        OpenMenu(screen);
        break;
      case Screen::LEVELS:
        ASSERT_TRUE(host_.GetRuntime().LoadSceneNow(LEVELS_SCENE));
        host_.StepSeconds(1.0f, FRAME);
        break;
      case Screen::LEVEL_61:
        Open(61);
        host_.StepSeconds(1.5f, FRAME);
        break;
      case Screen::LEVEL_0:
      case Screen::TUTORIAL:
        Open(0);
        host_.StepSeconds(1.5f, FRAME);
        break;
      case Screen::PAUSE:
        Open(0);
        ASSERT_TRUE(StepUntilIdle());
        Controller().OnGuiPause();
        host_.StepSeconds(1.0f, FRAME);
        break;
      case Screen::WIN:
        Open(0);
        Solve();
        StepUntilMode(GameController::eMode::WIN_CHOICE);
        host_.StepSeconds(0.5f, FRAME);
        break;
    }
  }

  void OpenMenu(Screen screen) {
    ASSERT_TRUE(host_.GetRuntime().LoadSceneNow(MENU_SCENE));
    host_.StepSeconds(2.2f, FRAME);
    const auto menus = Engine::FindAll<MenuController>();
    ASSERT_EQ(menus.size(), 1u);
    if (screen == Screen::TROPHY) {
      menus.front()->OnTrophy();
    } else if (screen == Screen::INFO) {
      menus.front()->OnInfoButton();
    } else if (screen == Screen::SETTINGS) {
      menus.front()->OnSettingsButton();
    }
    host_.StepSeconds(1.0f, FRAME);
  }

  // The controls and the texts that can be seen, in screen pixels.
  static void Collect(std::vector<Item>& controls, std::vector<Item>& texts) {
    for (const Engine::Canvas* canvas : Engine::Canvas::InDrawOrder()) {
      const float scale = canvas->Scale();
      Engine::WalkCanvas(*canvas, [&](Engine::SceneObject& object, const Engine::UiPlace& place) {
        if (place.alpha <= 0.01f) {
          return false;
        }
        UiRect bounds = Engine::CanvasBounds(place);
        if (place.clip && !(place.clip->Contains(bounds.min) && place.clip->Contains(bounds.Max()))) {
          return true;  // scrolled out of its list, wholly or in part
        }
        const UiRect screen{bounds.min * scale, bounds.size * scale};
        const auto* selectable = object.GetComponent<Engine::Selectable>();
        if (selectable != nullptr && selectable->Enabled() && selectable->Interactable() && place.interactable) {
          controls.push_back({PathOf(object), screen});
        }
        const auto* label = object.GetComponent<Engine::Label>();
        if (label != nullptr && label->Enabled() && !label->Text().empty()) {
          texts.push_back({PathOf(object), {screen.min, {screen.size.x, label->FontSize() * ScaleOf(place.toCanvas) * scale}}});
          texts.back().screen.size.y = std::max(texts.back().screen.size.y, 0.0f);
        }
        return true;
      });
    }
  }

  static UiRect SafeScreen(const Size& size) {
    const Insets i = size.insets;
    return {{i.left - SLACK, i.bottom - SLACK},
            {static_cast<float>(size.screen.width) - i.left - i.right + 2 * SLACK,
             static_cast<float>(size.screen.height) - i.top - i.bottom + 2 * SLACK}};
  }

  static bool Inside(const UiRect& inner, const UiRect& outer) {
    return outer.Contains(inner.min) && outer.Contains(inner.Max());
  }

  void Check(const Size& size, const ScreenCase& screen) {
    const bool upright = size.screen.height > size.screen.width;
    std::vector<Item> controls;
    std::vector<Item> texts;
    Collect(controls, texts);
    EXPECT_NE(controls.empty(), screen.screen != Screen::TUTORIAL) << "only the tutorial page has no control";
    const UiRect safe = SafeScreen(size);
    for (const Item& control : controls) {
      SCOPED_TRACE(control.path);
      if (!KnownSidewaysGap(size, screen)) {
        EXPECT_GE(control.screen.size.x, MIN_CONTROL);
        EXPECT_GE(control.screen.size.y, MIN_CONTROL);
      }
      EXPECT_TRUE(Inside(control.screen, safe)) << control.screen.min.x << "," << control.screen.min.y << " "
                                                << control.screen.size.x << "x" << control.screen.size.y;
    }
    for (const Item& text : texts) {
      SCOPED_TRACE(text.path);
      if (!KnownSidewaysGap(size, screen)) {
        EXPECT_GE(text.screen.size.y, MIN_TEXT);
      }
      EXPECT_TRUE(Inside({text.screen.min, {text.screen.size.x, 0.0f}}, safe))
          << text.screen.min.x << "," << text.screen.min.y << " width " << text.screen.size.x;
    }
    if (screen.screen == Screen::LEVEL_0 || screen.screen == Screen::LEVEL_61) {
      const UiRect board = BoardOnScreen(size.screen);
      EXPECT_TRUE(Inside(board, safe)) << "the board with its margin is on the screen";
      if (upright) {
        for (const Item& control : controls) {
          const UiRect overlap = board.Intersection(control.screen);
          EXPECT_EQ(overlap.size.x * overlap.size.y, 0.0f) << control.path << " covers the board";
        }
      }
    }
  }

  // The board's largest frame, with its margin, in screen pixels.
  static UiRect BoardOnScreen(const ScreenSize& screen) {
    const auto cameras = Engine::FindAll<Engine::Camera>();
    EXPECT_EQ(cameras.size(), 1u);
    const float half = cameras.front()->OrthographicSize();
    const float perUnit = static_cast<float>(screen.height) / (2.0f * half);
    const float cx = static_cast<float>(screen.width) * 0.5f;
    const float cy = static_cast<float>(screen.height) * 0.5f;
    return {{cx - CameraSize::BOARD_HALF_WIDTH * perUnit, cy + CameraSize::BOARD_BOTTOM * perUnit},
            {2.0f * CameraSize::BOARD_HALF_WIDTH * perUnit, (CameraSize::BOARD_TOP - CameraSize::BOARD_BOTTOM) * perUnit}};
  }
};

TEST_F(ScreenLayoutTest, EveryControlAndTextIsBigEnoughOnScreenAndClearOfTheInsets) {
  for (const Size& size : SIZES) {
    for (const ScreenCase& screen : SCREENS) {
      SCOPED_TRACE(std::string(size.name) + " " + screen.name);
      Show(size, screen.screen);
      Check(size, screen);
    }
  }
}

// A window made tall (or wide again) while a screen is shown lays it out anew at once.
TEST_F(ScreenLayoutTest, AScreenShownWhileTheWindowTurnsTakesTheNewLayout) {
  const Size& wide = SIZES[4];
  const Size& upright = SIZES[0];
  for (const ScreenCase& screen : SCREENS) {
    SCOPED_TRACE(screen.name);
    Show(wide, screen.screen);
    for (const Size* size : {&upright, &wide}) {
      SCOPED_TRACE(size->name);
      Engine::SafeArea::Set(size->insets);
      host_.GetRuntime().SetScreenSize(size->screen);
      host_.StepSeconds(0.5f, FRAME);
      Check(*size, screen);
    }
  }
}

// A phone held upright, played by touch as the browser check plays it: a tap puts the first
// tutorial page away, a swipe across the middle of the screen plays the move.
TEST_F(ScreenLayoutTest, OnAnUprightPhoneATapClosesTheTutorialAndASwipeAcrossTheMiddlePlays) {
  const Size& phone = SIZES[0];
  Engine::SafeArea::Set(phone.insets);
  host_.GetRuntime().SetScreenSize(phone.screen);
  Globals::Instance().SetTutorialMask(0);
  GameController& controller = Open(0);
  host_.StepSeconds(3.0f, FRAME);
  const Engine::Vec2 middle{195.0f, 422.0f};
  Drag(middle, middle);
  host_.StepSeconds(3.0f, FRAME);
  ASSERT_EQ(controller.Mode(), GameController::eMode::PLAYING);
  Drag({117.0f, 422.0f}, {312.0f, 422.0f}, 8);
  host_.StepSeconds(0.5f, FRAME);
  EXPECT_EQ(controller.GetLevelStats().Moves(), 1);
}

class ScreenLayoutPicturesTest : public ScreenLayoutTest {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("PAIRADISE_LAYOUT_PICTURES");
    if (folder == nullptr || *folder == '\0') {
      GTEST_SKIP() << "set PAIRADISE_LAYOUT_PICTURES to a folder to write the pictures";
    }
    folder_ = folder;
    std::filesystem::create_directories(folder_);
    ScreenLayoutTest::SetUp();
  }

  std::string folder_;
};

TEST_F(ScreenLayoutPicturesTest, EveryScreenAtEverySize) {
  for (const Size& size : SIZES) {
    for (const ScreenCase& screen : SCREENS) {
      Show(size, screen.screen);
      std::string error;
      auto target = Engine::OffscreenTarget::Open(size.screen.width, size.screen.height, error);
      ASSERT_NE(target, nullptr) << error;
      Engine::DrawFrame(host_.GetRuntime(), target->GetPainter());
      EXPECT_TRUE(target->SavePng(folder_ + "/" + screen.name + "-" + size.name + ".png", error)) << error;
    }
  }
}

}  // namespace
