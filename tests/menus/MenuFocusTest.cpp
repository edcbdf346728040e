// The main menu with the keyboard and the gamepad alone: the focus starts on Play, the
// arrows reach every control, Enter, Space and A press, Escape and B go back.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "screen/dialogs/ControlsPage.h"
#include "tests/menus/MenuFixture.h"

namespace {

using Engine::FocusNavigator;
using Engine::Key;

// The menu is opened and settled, then worked through key and gamepad presses, with the
// FocusNavigator telling which control holds the focus after each. Some tests walk there by
// arrows; others set the focus directly, so that a press can be tested apart from the layout.
// Opening a panel moves the focus into it, and closing it must give the focus back to the button
// that opened it. Waits after a press cover the delays and pop-ins that would otherwise hide the
// result.
class MenuFocusTest : public MenuFixture {
 protected:
  static Engine::Selectable* Focused() { return FocusNavigator::Current().Focused(); }
};

TEST_F(MenuFocusTest, TheFocusStartsOnPlayAndTheArrowsReachEveryControl) {
  MenuController& menu = OpenSettledMenu();
  const MenuController::Setup& parts = menu.Parts();
  EXPECT_EQ(Focused(), parts.playButton);
  // These are the controls the walk has to cover; the sets are compared at the end, so it may pass
  // a control more than once.
  const std::set<Engine::Selectable*> controls = {parts.playButton,  parts.trophyButton, parts.infoButton,
                                                  parts.settingsButton, parts.soundToggle, parts.musicToggle};
  std::set<Engine::Selectable*> reached = {Focused()};
  // Play, Trophy, down to the toggles, along the bottom past the settings button to the info
  // button, up to Play.
  const std::pair<Key, Engine::Selectable*> walk[] = {
      {Key::Right, parts.trophyButton},  {Key::Down, parts.soundToggle},  {Key::Right, parts.musicToggle},
      {Key::Left, parts.soundToggle},    {Key::Left, parts.settingsButton}, {Key::Left, parts.infoButton},
      {Key::Up, parts.playButton},       {Key::Down, parts.infoButton},   {Key::Right, parts.settingsButton},
      {Key::Up, parts.playButton},       {Key::Down, parts.infoButton},   {Key::Right, parts.settingsButton},
      {Key::Right, parts.soundToggle}};
  // Each move starts where the one before ended, so a single wrong step makes the following ones
  // fail as well; the first failure is the one to look at.
  for (const auto& [key, expected] : walk) {
    PressKey(key);
    EXPECT_EQ(Focused(), expected) << Focused()->Object().Name();
    reached.insert(Focused());
  }
  EXPECT_EQ(reached, controls);
  EXPECT_FALSE(menu.Leaving()) << "moving the focus pressed something";
  EXPECT_FALSE(menu.TrophyPanelShown());
}

TEST_F(MenuFocusTest, EnterSpaceAndTheGamepadPressTheFocusedControl) {
  MenuController& menu = OpenSettledMenu();
  const MenuController::Setup& parts = menu.Parts();
  // Focusing the control directly keeps this test independent of how the arrows move.
  ASSERT_TRUE(FocusNavigator::Current().Focus(*parts.soundToggle));
  PressKey(Key::Space);
  EXPECT_FALSE(parts.soundToggle->IsOn());
  EXPECT_FALSE(Globals::Instance().SoundOn());
  // The focus has stayed on the toggle, so A presses it again and turns the sound back on.
  PressButton(Engine::GamepadButton::A);
  EXPECT_TRUE(parts.soundToggle->IsOn());
  EXPECT_TRUE(Globals::Instance().SoundOn());

  ASSERT_TRUE(FocusNavigator::Current().Focus(*parts.infoButton));
  PressKey(Key::Enter);
  ASSERT_TRUE(menu.InfoPanelShown());
  PressButton(Engine::GamepadButton::B);
  // B only starts the closing; the panel stays up for INFO_CLOSE_DELAY, so the check has to wait
  // for it.
  host_.StepSeconds(MenuController::INFO_CLOSE_DELAY, FRAME);
  EXPECT_FALSE(menu.InfoPanelShown());
  EXPECT_EQ(Focused(), parts.infoButton) << "the focus did not come back to the info button";

  ASSERT_TRUE(FocusNavigator::Current().Focus(*parts.playButton));
  PressKey(Key::Enter);
  EXPECT_TRUE(menu.Leaving());
  host_.StepSeconds(MenuController::FADE_TIME + 0.1f, FRAME);
  EXPECT_EQ(levelsOpened_, 1);
}

TEST_F(MenuFocusTest, TheTrophyPanelTakesTheFocusScrollsByArrowsAndGoesBackOnEscapeOrB) {
  struct Case {
    const char* name;
    bool gamepad;
  };
  const Case cases[] = {{"Escape", false}, {"the gamepad's B", true}};
  MenuController& menu = OpenSettledMenu();
  const MenuController::Setup& parts = menu.Parts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(FocusNavigator::Current().Focus(*parts.trophyButton));
    PressKey(Key::Enter);
    ASSERT_TRUE(menu.TrophyPanelShown());
    // One more frame gives the opened panel time to take the focus before it is read.
    host_.Step(FRAME);
    // The cast gives null both when nothing is focused and when something other than the list is,
    // and the message below tells the two apart.
    auto* list = dynamic_cast<Engine::ScrollView*>(Focused());
    ASSERT_NE(list, nullptr) << "the focus is on " << (Focused() ? Focused()->Object().Name() : "nothing");
    // Starting from 0 makes the expected offset simply two steps, whatever position the list
    // opened at.
    list->SetOffset(0.0f);
    PressKey(Key::Down);
    PressKey(Key::Down);
    // Half a second lets the scrolling come to rest before the offset is compared, with half a
    // unit of tolerance.
    host_.StepSeconds(0.5f, FRAME);
    EXPECT_NEAR(list->Offset(), 2 * list->Step(), 0.5f);
    if (c.gamepad) {
      PressButton(Engine::GamepadButton::B);
    } else {
      PressKey(Key::Escape);
    }
    EXPECT_FALSE(menu.TrophyPanelShown());
    EXPECT_EQ(Focused(), parts.trophyButton);
    EXPECT_FALSE(host_.GetRuntime().QuitRequested());
  }
  // With the panel closed the back key has nothing left to close, so here it quits.
  PressKey(Key::AcBack);
  EXPECT_TRUE(host_.GetRuntime().QuitRequested()) << "the system back key did not quit from the menu";
}

TEST_F(MenuFocusTest, TheGamepadsBQuitsFromTheMenu) {
  OpenSettledMenu();
  PressButton(Engine::GamepadButton::B);
  EXPECT_TRUE(host_.GetRuntime().QuitRequested());
}

}  // namespace

// The info panel's Controls button opens the controls page over it, by the pointer or by
// the keys; back closes the page alone, and the focus returns to the button.
TEST_F(MenuFocusTest, TheInfoPanelOpensTheControlsPageAndBackClosesOnlyThePage) {
  struct Case {
    const char* name;
    bool pointer;
  };
  // The menu is loaded anew for each case, so neither starts with a panel or focus left by the
  // other.
  for (const Case c : {Case{"the pointer", true}, Case{"the keys", false}}) {
    SCOPED_TRACE(c.name);
    MenuController& menu = OpenSettledMenu();
    const MenuController::Setup& parts = menu.Parts();
    TapControl(parts.infoButton);
    ASSERT_TRUE(menu.InfoPanelShown());
    if (c.pointer) {
      TapControl(parts.infoControlsButton);
    } else {
      EXPECT_EQ(Focused(), parts.infoBackButton) << "the focus opens on the way out";
      PressKey(Key::Tab);  // shows the ring the tap hid
      PressKey(Key::Left);
      ASSERT_EQ(Focused(), parts.infoControlsButton);
      PressKey(Key::Enter);
    }
    // The extra 0.05 s, three frames, makes sure the pop is over before the page is judged.
    host_.StepSeconds(ControlsPage::POP_TIME + 0.05f, FRAME);
    ASSERT_TRUE(parts.controlsPage->Shown());
    EXPECT_TRUE(menu.InfoPanelShown()) << "the press that opened the page closed the panel";
    // A press on the info panel would close it, but only after its delay. The wait therefore runs
    // past INFO_CLOSE_DELAY, or a tap that got through the page would go unnoticed.
    Tap({640.0f, 400.0f});
    host_.StepSeconds(MenuController::INFO_CLOSE_DELAY + 0.05f, FRAME);
    EXPECT_TRUE(parts.controlsPage->Shown()) << "a press on the page closes nothing";
    EXPECT_TRUE(menu.InfoPanelShown());
    PressKey(Key::Escape);
    host_.StepSeconds(ControlsPage::POP_TIME + 0.05f, FRAME);
    EXPECT_FALSE(parts.controlsPage->Shown());
    EXPECT_TRUE(menu.InfoPanelShown()) << "back closed the panel under the page too";
    // The returned focus is checked only where the page was opened by keys.
    if (!c.pointer) {
      EXPECT_EQ(Focused(), parts.infoControlsButton);
    }
    EXPECT_FALSE(host_.GetRuntime().QuitRequested());
  }
}

// The info panel's last line names the way to close it with the input last used.
TEST_F(MenuFocusTest, TheInfoPanelSaysHowToCloseItWithTheInputLastUsed) {
  MenuController& menu = OpenSettledMenu();
  TapControl(menu.Parts().infoButton);
  // The same label is read throughout, so its text must change in place while the panel is open.
  const auto* close = menu.Parts().infoPanel->FindChild("Close")->GetComponent<Engine::Label>();
  EXPECT_EQ(close->Text(), "Tap anywhere to close");
  // Tab, and the D-pad below, switch the input in use without closing the panel, as Enter, Space,
  // Escape or B would.
  PressKey(Key::Tab);
  EXPECT_EQ(close->Text(), "Press Escape to close");
  PressButton(Engine::GamepadButton::DpadLeft);
  EXPECT_EQ(close->Text(), "Press B to close");
  // No frame is stepped after the language changes, so the label has to be reworded at once and
  // still name the gamepad's button.
  ASSERT_TRUE(Engine::Localization::SetLanguage("pl"));
  EXPECT_EQ(close->Text(), "Naciśnij B, aby zamknąć");
}
