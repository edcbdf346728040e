// Scroll views and clipping masks: the wheel, drags, flings and the focus scroll the
// content within its ends, and what a mask clips away cannot be pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FocusFrame.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/UiScreen.h"

namespace {

using Engine::FocusNavigator;
using Engine::Key;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::ScrollView;
using Engine::Vec2;
using EngineTest::Panel;
using EngineTest::UiScreen;

constexpr float ROW = 100.0f;

// A 400 x 300 view in the middle of the screen (x 440..840, y 250..550) on a list of rows
// 100 high; at offset 0 row i spans y 450 - 100 i .. 550 - 100 i.
struct List : UiScreen {
  // The view is a masked rectangle with one tall child that the scroll view moves. With buttons
  // false the rows are plain images, so the list holds nothing that can take the focus.
  explicit List(int rows = 10, bool buttons = true) {
    SceneObject& viewport = Panel("View", canvas, {400, 300}, {0, 0});
    viewport.AddComponent<Engine::Image>();
    viewport.AddComponent<Engine::RectMask>();
    view = &viewport.AddComponent<ScrollView>();
    SceneObject& list = Panel("Content", viewport, {400, rows * ROW}, {0, 0});
    auto* rect = list.GetComponent<RectTransform>();
    // Anchor and pivot both at the top centre keep the content's top edge on the view's top edge
    // whatever its height, so offset 0 shows row 0 first.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    view->SetContent(rect);
    for (int i = 0; i < rows; ++i) {
      names.push_back("Row" + std::to_string(i));
      SceneObject* row = nullptr;
      if (buttons) {
        // Row centres count down from the content's top once the anchors are set below: row 0 at
        // -50 and row 3 at -350, which is screen y 500 and 200 at offset 0.
        row = &AddButton(names.back().c_str(), list, {400, ROW}, {0, -ROW / 2 - i * ROW}).Object();
      } else {
        row = &Panel(names.back().c_str(), list, {400, ROW}, {0, -ROW / 2 - i * ROW});
        row->AddComponent<Engine::Image>();
      }
      row->GetComponent<RectTransform>()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    }
    host.Step();
  }
  // Sixty frames give wheel, focus and drag movement time to finish before an offset is compared.
  void Settle() { host.StepFrames(60); }
  int Clicks(int row) { return clicks[names[static_cast<std::size_t>(row)]]; }

  ScrollView* view = nullptr;
  std::vector<std::string> names;
};

TEST(UiScroll, TheWheelScrollsTheViewUnderThePointerWithinItsEnds) {
  List list;
  // Ten rows of 100 less the 300 high view.
  EXPECT_FLOAT_EQ(list.view->MaxOffset(), 700.0f);
  list.host.PointerMove({640, 400});
  list.host.TurnWheel({0, -1});  // towards the player: further down the list
  list.Settle();
  EXPECT_NEAR(list.view->Offset(), list.view->Step(), 0.01f);
  // Turns far past what the list holds, here and in the other direction below, so the offset has
  // to clamp at 700 and then at 0.
  list.host.TurnWheel({0, -30});
  list.Settle();
  EXPECT_NEAR(list.view->Offset(), 700.0f, 0.01f);
  list.host.TurnWheel({0, 50});
  list.Settle();
  EXPECT_NEAR(list.view->Offset(), 0.0f, 0.01f);

  list.host.PointerMove({100, 100});  // beside the view
  list.host.TurnWheel({0, -1});
  list.Settle();
  EXPECT_NEAR(list.view->Offset(), 0.0f, 0.01f);
}

TEST(UiScroll, ADragPastTheThresholdScrollsAndDoesNotClickWhereItStarted) {
  List list;
  list.host.PointerPress({640, 400});  // on row 1
  list.host.Step();
  for (float y = 420; y <= 480; y += 20) {
    list.host.PointerMove({640, y});
    list.host.Step();
  }
  EXPECT_NEAR(list.view->Offset(), 80.0f, 0.01f) << "the content follows the pointer";
  EXPECT_EQ(Engine::Runtime::Current().Service<Engine::PointerDispatcher>().Held(), nullptr);
  list.host.StepFrames(10);  // held still before the release: no fling
  list.host.PointerRelease({640, 480});
  list.host.Step();
  list.Settle();
  EXPECT_NEAR(list.view->Offset(), 80.0f, 0.5f);
  // At offset 80 row 1 spans 430..530, so the pointer was released at 480 on the very row it had
  // pressed. The count stays 0 because the drag took the press away from the button.
  EXPECT_EQ(list.Clicks(1) + list.Clicks(2), 0);

  list.Drag({640, 400}, {640, 406});  // under the threshold: an ordinary click
  EXPECT_EQ(list.Clicks(2), 1) << "row 2 lies under the press at offset 80";

  // Pulling 200 down from offset 80 would give -120. The second pull starts at 0 and is checked
  // while still held, so the limit has to apply during the drag and not just after the release.
  list.Drag({640, 300}, {640, 100});  // down past the top: clamped
  list.host.PointerPress({640, 300});
  list.host.Step();
  list.host.PointerMove({640, 100});
  list.host.Step();
  EXPECT_NEAR(list.view->Offset(), 0.0f, 0.01f);
  list.host.PointerRelease({640, 100});
  list.host.Step();
}

TEST(UiScroll, ADragLetGoWhileMovingGlidesOnAndStopsAtTheEnd) {
  List list;
  list.host.PointerPress({640, 300});
  list.host.Step();
  // Moves 30 pixels a frame right up to the release, with no pause, so the view is let go with
  // speed to glide on.
  for (int i = 1; i <= 5; ++i) {
    list.host.PointerMove({640, 300 + i * 30.0f});
    list.host.Step();
  }
  const float atRelease = list.view->Offset();
  list.host.PointerRelease({640, 450});
  list.host.Step();
  list.host.StepFrames(5);
  const float shortlyAfter = list.view->Offset();
  EXPECT_GT(shortlyAfter, atRelease + 20.0f);
  list.host.StepSeconds(3.0f);
  const float rest = list.view->Offset();
  EXPECT_GT(rest, shortlyAfter);
  EXPECT_LE(rest, list.view->MaxOffset());
  list.host.StepFrames(10);
  EXPECT_FLOAT_EQ(list.view->Offset(), rest) << "it comes to a stop";
}

TEST(UiScroll, WhatTheMaskClipsAwayCannotBePressed) {
  List list;
  struct Case {
    Vec2 at;
    int row;  // -1: nothing is hit
  };
  // Row 3 spans 150..250 at offset 0, so 245 and 200 lie on that row but below the view's lower
  // edge at 250. Testing the row rectangles alone would report a hit.
  const Case cases[] = {{{640, 260}, 2}, {{640, 245}, -1}, {{640, 200}, -1}, {{640, 545}, 0}};
  for (const Case& c : cases) {
    Engine::Graphic* hit = Engine::PointerEvents::GraphicAt(c.at);
    if (c.row < 0) {
      EXPECT_EQ(hit, nullptr) << c.at.y;
      EXPECT_FALSE(Engine::PointerEvents::IsOverControl(c.at));
    } else {
      ASSERT_NE(hit, nullptr) << c.at.y;
      EXPECT_EQ(hit->Object().Name(), list.names[static_cast<std::size_t>(c.row)]);
    }
  }
  list.Tap({640, 200});
  EXPECT_EQ(list.Clicks(3), 0);
  list.view->SetOffset(100.0f);  // row 3 now spans 250..350
  list.Tap({640, 300});
  EXPECT_EQ(list.Clicks(3), 1);
}

TEST(UiScroll, MovingTheFocusOutOfTheViewScrollsTheControlIntoView) {
  List list;
  ASSERT_EQ(FocusNavigator::Current().Focused(), list.canvas.FindChild("View/Content/Row0")->GetComponent<Engine::Button>());
  for (int i = 0; i < 3; ++i) {
    list.Key(Key::Down);
  }
  list.Settle();
  // Row 3 ends 400 below the content's top, so the 300 high view has to move 100, plus this margin
  // for the ring around the control.
  const float margin = Engine::FocusFrame::PADDING + Engine::FocusFrame::RING_WIDTH;
  EXPECT_NEAR(list.view->Offset(), 4 * ROW - 300.0f + margin, 0.5f) << "row 3 and its ring just inside";
  list.Key(Key::Enter);
  EXPECT_EQ(list.Clicks(3), 1);
  // Showing row 0 with its ring in full would take an offset of minus the margin; the clamp keeps
  // it at 0.
  for (int i = 0; i < 3; ++i) {
    list.Key(Key::Up);
  }
  list.Settle();
  EXPECT_NEAR(list.view->Offset(), 0.0f, 0.01f);
}

TEST(UiScroll, AViewWithoutControlsTakesTheFocusAndTheArrowsScrollItToItsEnd) {
  List list(6, false);  // 600 high: 300 to scroll
  list.AddButton("Close", list.canvas, {200, 80}, {0, -300});
  list.host.Step();
  FocusNavigator& focus = FocusNavigator::Current();
  ASSERT_EQ(focus.Focused(), list.view);
  list.Key(Key::Down);
  list.Settle();
  EXPECT_NEAR(list.view->Offset(), list.view->Step(), 0.01f);
  // Together with the press above, six presses have to cover the 300 and leave one over that moves
  // the focus to Close.
  for (int i = 0; i < 5; ++i) {
    list.Key(Key::Down);
  }
  list.Settle();
  EXPECT_NEAR(list.view->Offset(), 300.0f, 0.01f);
  EXPECT_EQ(focus.Focused(), list.canvas.FindChild("Close")->GetComponent<Engine::Button>())
      << "at the end the next press moves on";
}

TEST(UiScroll, ContentThatFitsDoesNotScroll) {
  // 200 of content in a 300 high view gives a largest offset of 0, not -100, and a view with
  // nothing to scroll does not take the focus.
  List list(2);
  EXPECT_FLOAT_EQ(list.view->MaxOffset(), 0.0f);
  EXPECT_FALSE(list.view->TakesFocus());
  list.host.PointerMove({640, 400});
  list.host.TurnWheel({0, -3});
  list.Settle();
  list.Drag({640, 420}, {640, 520});
  EXPECT_FLOAT_EQ(list.view->Offset(), 0.0f);
}

}  // namespace
