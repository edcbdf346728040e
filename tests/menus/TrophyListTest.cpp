// The trophy panel's list: every achievement in id order, earned ones with their picture
// and whole text, the others locked with their title alone, scrolled within the panel.
#include <gtest/gtest.h>

#include <string>

#include "achievements/AchievementDefs.h"
#include "achievements/AchievementItem.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "tests/menus/MenuFixture.h"

namespace {

// Starts from a save with a few achievements unlocked, opens the trophy panel and reads its rows
// back from the scene. These ids feed both the save and the expected result, and they double as
// row positions, since row and definition share one index. OpenTrophies changes the save before
// the menu is opened, so the rows are built from it. Later tests catch the list while its rows are
// still being made, and turn the screen with the panel open.
constexpr int EARNED[] = {0, 5, 23};

class TrophyListTest : public MenuFixture {
 protected:
  MenuController& OpenTrophies() {
    StartFromSave([](Globals& globals) {
      for (const int id : EARNED) {
        globals.GetAchievementStats(id)->unlocked = true;
      }
    });
    MenuController& menu = OpenSettledMenu();
    TapControl(menu.Parts().trophyButton);
    EXPECT_TRUE(menu.TrophyPanelShown());
    return menu;
  }

  // The panel's own object is the content that moves; the ScrollView sits on its parent, the
  // viewport. EXPECT is used because a function returning a reference cannot leave through ASSERT.
  static Engine::ScrollView& ListView(const MenuController& menu) {
    Engine::SceneObject* viewport = menu.Parts().achievementsPanel->Object().Parent();
    Engine::ScrollView* view = viewport != nullptr ? viewport->GetComponent<Engine::ScrollView>() : nullptr;
    EXPECT_NE(view, nullptr);
    return *view;
  }
};

TEST_F(TrophyListTest, EveryAchievementHasARowEarnedOnesOpenAndTheOthersLocked) {
  MenuController& menu = OpenTrophies();
  Engine::SceneObject& list = menu.Parts().achievementsPanel->Object();
  const auto& defs = menu.Parts().achievementDefs->Achievements();
  // Both counts must hold before the loop, which uses one index for definitions and rows alike.
  ASSERT_EQ(defs.size(), static_cast<std::size_t>(Globals::ACHIEVEMENTS_COUNT));
  ASSERT_EQ(list.ChildCount(), defs.size());
  for (std::size_t i = 0; i < defs.size(); ++i) {
    SCOPED_TRACE(defs[i].id);
    const auto* row = list.Child(i).GetComponent<AchievementItem>();
    ASSERT_NE(row, nullptr);
    const bool earned = std::find(std::begin(EARNED), std::end(EARNED), static_cast<int>(i)) != std::end(EARNED);
    if (earned) {
      EXPECT_EQ(row->Picture()->GetSprite(), Engine::Sprites::Get(defs[i].image));
      EXPECT_EQ(row->Text()->Text(), defs[i].GetText());
      // The whole text has a line break after its title, so a row showing the title alone would
      // fail here.
      EXPECT_NE(row->Text()->Text().find('\n'), std::string::npos);
    } else {
      EXPECT_EQ(row->Picture()->GetSprite(), menu.Parts().achievementDisabled);
      EXPECT_EQ(row->Text()->Text(), defs[i].GetHeader());
    }
  }
  // If this sprite were null, locked rows without a picture would equal it and pass the loop
  // unnoticed.
  EXPECT_NE(menu.Parts().achievementDisabled, nullptr);
}

TEST_F(TrophyListTest, TheListScrollsByWheelAndDragAndIsClippedToItsPanel) {
  MenuController& menu = OpenTrophies();
  Engine::ScrollView& view = ListView(menu);
  EXPECT_NE(view.Object().GetComponent<Engine::RectMask>(), nullptr);
  const float rows = static_cast<float>(Globals::ACHIEVEMENTS_COUNT);
  // Scrolling has to reach further than all but five rows: with 24 rows, more than 19 row pitches.
  // A panel tall enough to show five rows or more would not get that far.
  EXPECT_GT(view.MaxOffset(), (rows - 5.0f) * MenuController::ACHIEVEMENT_ROW_PITCH);
  const Engine::Vec2 middle = CentreOf(view);

  // The wheel acts on what lies under the pointer, so the pointer is placed over the list first.
  host_.PointerMove(middle);
  host_.TurnWheel({0.0f, -3.0f});
  host_.StepSeconds(0.5f, FRAME);
  // Turning the wheel by -3 moves the list forward by three steps; the half second before lets the
  // movement settle.
  EXPECT_NEAR(view.Offset(), 3.0f * view.Step(), 0.5f);

  const float before = view.Offset();
  host_.PointerPress(middle);
  host_.Step(FRAME);
  // Ten moves of 20 make a drag of 200, spread over frames as a real one would be.
  for (int step = 1; step <= 10; ++step) {
    host_.PointerMove({middle.x, middle.y + 20.0f * static_cast<float>(step)});
    host_.Step(FRAME);
  }
  // The pointer rests before it lets go, so the offset measured is the 200 of the drag and not the
  // speed of a flick.
  host_.StepSeconds(0.2f, FRAME);
  host_.PointerRelease({middle.x, middle.y + 200.0f});
  host_.Step(FRAME);
  EXPECT_NEAR(view.Offset(), before + 200.0f, 1.0f) << "a drag up did not move the list up with it";
  EXPECT_TRUE(menu.TrophyPanelShown()) << "the drag pressed something";

  // A row scrolled above the panel can be neither seen nor pressed there.
  const Engine::Vec2 aboveList{middle.x, middle.y + 300.0f};
  // The point lies 300 above the middle of the list, where rows already scrolled past would be if
  // they were not clipped.
  const Engine::PointerEvents::Hit hit = Engine::PointerEvents::HitAt(aboveList);
  EXPECT_TRUE(hit.graphic == nullptr || hit.graphic->Object().GetComponent<AchievementItem>() == nullptr)
      << "a clipped row took the press";
}

}  // namespace

namespace {

// The rows are made over the menu's first frames; a panel opened before they are all made
// still shows every one.
TEST_F(TrophyListTest, ThePanelOpenedAtOnceHoldsEveryRow) {
  MenuController& menu = OpenMenu();
  Engine::SceneObject& list = menu.Parts().achievementsPanel->Object();
  // Shows that the menu was caught early enough: with all rows present already, the rest of the
  // test would prove nothing.
  EXPECT_LT(list.ChildCount(), static_cast<std::size_t>(Globals::ACHIEVEMENTS_COUNT));
  host_.Step(FRAME);
  // Called directly, since a tap would take frames in which the missing rows could be made. The
  // full count must stand right after the call, with no step between.
  menu.OnTrophy();
  EXPECT_EQ(list.ChildCount(), static_cast<std::size_t>(Globals::ACHIEVEMENTS_COUNT));
  host_.StepSeconds(1.0f, FRAME);
  // A second later the count is the same, so making rows frame by frame has not gone on to add
  // some twice.
  EXPECT_EQ(list.ChildCount(), static_cast<std::size_t>(Globals::ACHIEVEMENTS_COUNT));
}

}  // namespace

namespace {

// The rows follow the screen as it turns: taller rows upright, each under the one before at
// its own height, and an arrow key scrolls by one of them.
TEST_F(TrophyListTest, TheRowsStandAtThePitchOfTheScreensShapeAndTheKeysScrollByOne) {
  struct Shape {
    Engine::ScreenSize screen;
    float pitch;
  };
  // The first shape returns at the end, so going back from upright is tested too. The panel stays
  // open throughout, and the rows have to adapt where they are.
  const Shape shapes[] = {{{1280, 800}, MenuController::ACHIEVEMENT_ROW_PITCH},
                          {{390, 844}, MenuController::UPRIGHT_ACHIEVEMENT_ROW_PITCH},
                          {{1280, 800}, MenuController::ACHIEVEMENT_ROW_PITCH}};
  MenuController& menu = OpenTrophies();
  Engine::SceneObject& list = menu.Parts().achievementsPanel->Object();
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.screen.height);
    host_.GetRuntime().SetScreenSize(shape.screen);
    host_.Step(FRAME);
    ASSERT_EQ(list.ChildCount(), static_cast<std::size_t>(Globals::ACHIEVEMENTS_COUNT));
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
      const auto* rect = list.Child(i).GetComponent<Engine::RectTransform>();
      // Y points up, so rows go down into negative values: row 2 stands at minus two pitches.
      EXPECT_EQ(rect->AnchoredPosition().y, -static_cast<float>(i) * shape.pitch);
      EXPECT_LE(rect->SizeDelta().y, shape.pitch) << "rows do not overlap";
    }
    // The content must grow with its rows, or the last of them could not be scrolled into view.
    EXPECT_EQ(menu.Parts().achievementsPanel->SizeDelta().y, static_cast<float>(list.ChildCount()) * shape.pitch);
    EXPECT_EQ(ListView(menu).Step(), shape.pitch);
  }
}

}  // namespace
