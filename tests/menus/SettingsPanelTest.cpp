// The settings panel from the menu: opened by its button, by the pointer or the keys, the
// language and reduced motion chosen there take effect at once and are found again by the
// next start; back closes it. Pictures of it in every language are written when asked:
//   PAIRADISE_SETTINGS_PICTURES=<folder> menus_tests --gtest_filter='SettingsPanel*Picture*'
#include "menus/SettingsPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/OffscreenTarget.h"
#include "engine/sdl/Frame.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/Toggle.h"
#include "progress/Settings.h"
#include "tests/menus/MenuFixture.h"

namespace {

using Engine::FocusNavigator;
using Engine::Key;

// Drives the settings panel with pointer, key and gamepad input, then compares the control, the
// Settings singleton and what is stored. Reset clears the values held in memory and leaves the
// stored ones, so Reset followed by Load plays the part of a new start. The panel takes POP_TIME
// to open or close, so the tests step past that time before they trust Shown. Controls are found
// by their path below the panel's object. The picture fixture at the end reuses this one, but
// draws frames to files instead of checking values.
class SettingsPanelTest : public MenuFixture {
 protected:
  // The base fixture comes first because it prepares what the menu needs. Reset then drops
  // whatever an earlier test left in the singleton, before Load reads the stored settings.
  void SetUp() override {
    MenuFixture::SetUp();
    Settings::Instance().Reset();
    Settings::Instance().Load();
  }
  // Settings lives behind a static Instance, not in the fixture, so a language or volume chosen
  // here would otherwise still be held in memory when the next test begins.
  void TearDown() override { Settings::Instance().Reset(); }

  SettingsPanel& OpenPanel() {
    MenuController& menu = OpenSettledMenu();
    TapControl(menu.Parts().settingsButton);
    // The extra 0.1 s is a margin over the pop, so that rounding to whole frames cannot leave the
    // panel halfway.
    host_.StepSeconds(SettingsPanel::POP_TIME + 0.1f, FRAME);
    SettingsPanel* panel = menu.Parts().settingsPanel;
    // The ASSERT macros return without a value, which a function returning a reference cannot do,
    // hence EXPECT here.
    EXPECT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Shown());
    return *panel;
  }

  // A path that leads nowhere gives an empty string, so a renamed child shows up as a failed
  // comparison. An object that is found must carry a Label, because the component is used without
  // a check.
  static std::string LabelText(SettingsPanel& panel, const char* path) {
    Engine::SceneObject* child = panel.Object().FindChild(path);
    return child != nullptr ? child->GetComponent<Engine::Label>()->Text() : std::string();
  }
  // Gives the common base of the controls, or null when the path finds nothing. Callers cast it to
  // Toggle or Slider with static_cast, which checks nothing, so the path must name a control of
  // that kind.
  static Engine::Selectable* Part(SettingsPanel& panel, const char* path) {
    Engine::SceneObject* child = panel.Object().FindChild(path);
    return child != nullptr ? child->GetComponent<Engine::Selectable>() : nullptr;
  }
  static Engine::Selectable* Focused() { return FocusNavigator::Current().Focused(); }
};

TEST_F(SettingsPanelTest, EachLanguageIsNamedInItsOwnLanguageAndTheOneInUseIsMarked) {
  SettingsPanel& panel = OpenPanel();
  EXPECT_EQ(LabelText(panel, "Title"), "Settings");
  EXPECT_EQ(LabelText(panel, "Languages/en/Label"), "English");
  EXPECT_EQ(LabelText(panel, "Languages/de/Label"), "Deutsch");
  EXPECT_EQ(LabelText(panel, "Languages/fr/Label"), "Français");
  EXPECT_EQ(LabelText(panel, "Languages/es/Label"), "Español");
  EXPECT_EQ(LabelText(panel, "Languages/pl/Label"), "Polski");
  EXPECT_EQ(Focused(), Part(panel, "Languages/en")) << "the focus opens on the language in use";
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(host_.LogTexts(Engine::LogLevel::Error).empty()) << host_.LogTexts(Engine::LogLevel::Error).front();
}

// By the keys alone: right to German, Enter; down to reduced motion, Space; Escape closes.
TEST_F(SettingsPanelTest, TheKeysChooseALanguageAndReducedMotionWhichTheNextStartFinds) {
  MenuController& menu = OpenSettledMenu();
  // Enter goes to whatever has the focus, so the focus is put on the settings button first.
  ASSERT_TRUE(FocusNavigator::Current().Focus(*menu.Parts().settingsButton));
  PressKey(Key::Enter);
  host_.StepSeconds(SettingsPanel::POP_TIME + 0.1f, FRAME);
  SettingsPanel& panel = *menu.Parts().settingsPanel;
  ASSERT_TRUE(panel.Shown());
  PressKey(Key::Right);
  ASSERT_EQ(Focused(), Part(panel, "Languages/de"));
  PressKey(Key::Enter);
  EXPECT_EQ(Engine::Localization::Language(), "de");
  EXPECT_EQ(LabelText(panel, "Title"), "Einstellungen") << "the panel itself switched language";
  // Language names are not translated: the English entry still reads the same while the title has
  // turned German.
  EXPECT_EQ(LabelText(panel, "Languages/en/Label"), "English");

  // Left and right move a focused volume by a tenth and keep the focus, also at an end.
  PressKey(Key::Down);
  ASSERT_EQ(Focused(), Part(panel, "Sound Volume"));
  // The volume starts at 1.0, so one tenth down is 0.9.
  PressKey(Key::Left);
  EXPECT_FLOAT_EQ(Settings::Instance().Values().soundVolume, 0.9f);
  // Nine presses take 0.9 down to 0 and the last three push against the end. They must neither go
  // below zero nor let Left move the focus to a neighbour. EXPECT_FLOAT_EQ leaves next to no
  // tolerance around zero, so the value has to land on it exactly.
  for (int i = 0; i < 12; ++i) {
    PressKey(Key::Left);
  }
  EXPECT_FLOAT_EQ(Settings::Instance().Values().soundVolume, 0.0f);
  EXPECT_EQ(Focused(), Part(panel, "Sound Volume"));
  PressKey(Key::Right);
  EXPECT_FLOAT_EQ(Settings::Instance().Values().soundVolume, 0.1f);
  PressKey(Key::Down);
  ASSERT_EQ(Focused(), Part(panel, "Music Volume"));
  // The gamepad's left must act on a focused volume just as the Left key does: 1.0 becomes 0.9.
  PressButton(Engine::GamepadButton::DpadLeft);
  EXPECT_FLOAT_EQ(Settings::Instance().Values().musicVolume, 0.9f);
  PressKey(Key::Down);
  ASSERT_EQ(Focused(), Part(panel, "Motion"));
  // Three rows lie above: Music Volume, Sound Volume and the languages. The row is entered at
  // German, not at its first entry.
  for (int i = 0; i < 3; ++i) {
    PressKey(Key::Up);
  }
  EXPECT_EQ(Focused(), Part(panel, "Languages/de")) << "up goes back to the language in use";
  // The same three rows down again, so that Space lands on the motion toggle.
  for (int i = 0; i < 3; ++i) {
    PressKey(Key::Down);
  }
  PressKey(Key::Space);
  EXPECT_TRUE(Settings::Instance().ReducedMotion());
  EXPECT_TRUE(static_cast<Engine::Toggle*>(Part(panel, "Motion"))->IsOn());

  PressKey(Key::Escape);
  host_.StepSeconds(SettingsPanel::POP_TIME + 0.1f, FRAME);
  EXPECT_FALSE(panel.Shown());
  EXPECT_EQ(Focused(), Menu().Parts().settingsButton) << "the focus came back to the settings button";
  EXPECT_FALSE(Menu().Leaving()) << "back on the panel is not back on the menu";

  // After Reset the memory no longer holds the choices, so the values checked below must come from
  // storage. Sound is expected at 0.1, its last step up from zero, not at the 0.9 it passed on the
  // way.
  Settings::Instance().Reset();
  Settings::Instance().Load();
  EXPECT_EQ(Settings::Instance().Values().language, "de");
  EXPECT_TRUE(Settings::Instance().ReducedMotion());
  EXPECT_FLOAT_EQ(Settings::Instance().Values().soundVolume, 0.1f);
  EXPECT_FLOAT_EQ(Settings::Instance().Values().musicVolume, 0.9f);
}

// A press on a volume puts the value under it, a drag follows the pointer, and the panel
// opens showing what the settings hold.
TEST_F(SettingsPanelTest, ThePointerSetsAVolumeWhereItPressesAndDrags) {
  // Set before the panel opens and different from the default of 1.0, so a slider that ignored the
  // settings on opening would be noticed.
  Settings::Instance().SetMusicVolume(0.3f);
  SettingsPanel& panel = OpenPanel();
  auto* music = static_cast<Engine::Slider*>(Part(panel, "Music Volume"));
  ASSERT_NE(music, nullptr);
  EXPECT_FLOAT_EQ(music->Value(), 0.3f);
  const auto place = Engine::PlaceOf(music->Object());
  ASSERT_TRUE(place.has_value());
  const Engine::UiRect bounds = Engine::CanvasBounds(*place);
  // Turns a fraction of the slider's width into a point at its mid-height. On a slider 200 wide
  // that starts at x 100, 0.25 gives x 150; a fraction above 1 lies beyond the right end.
  const auto at = [&](float fraction) {
    return Engine::Vec2{bounds.min.x + bounds.size.x * fraction, bounds.Center().y};
  };
  host_.PointerPress(at(0.25f));
  host_.Step(FRAME);
  host_.PointerMove(at(0.5f));
  host_.Step(FRAME);
  EXPECT_NEAR(Settings::Instance().Values().musicVolume, 0.5f, 0.01f);
  // The drag leaves the slider at its right end while still held. The release then comes at 0.8
  // with no move there before it, so the place of the release itself has to count.
  host_.PointerMove(at(1.4f));
  host_.Step(FRAME);
  host_.PointerRelease(at(0.8f));
  host_.Step(FRAME);
  EXPECT_NEAR(Settings::Instance().Values().musicVolume, 0.8f, 0.01f);
  host_.PointerMove(at(0.1f));
  host_.Step(FRAME);
  EXPECT_NEAR(Settings::Instance().Values().musicVolume, 0.8f, 0.01f) << "let go, it stays";
  // The whole drag ran on the music slider, so the sound volume must still have its default.
  EXPECT_FLOAT_EQ(Settings::Instance().Values().soundVolume, 1.0f);
  // A tap whose press and release come in one frame.
  host_.PointerPress(at(0.2f));
  host_.PointerRelease(at(0.2f));
  host_.Step(FRAME);
  EXPECT_NEAR(Settings::Instance().Values().musicVolume, 0.2f, 0.01f);
  Settings::Instance().Reset();
  Settings::Instance().Load();
  EXPECT_NEAR(Settings::Instance().Values().musicVolume, 0.2f, 0.01f);
}

// Fullscreen is offered only where the window can switch; the switch goes to the window.
TEST_F(SettingsPanelTest, TheFullscreenSwitchIsShownOnlyWhereTheWindowCanSwitch) {
  struct Case {
    const char* name;
    bool window;
  };
  // Both cases run in one test, so each pass must leave the panel closed and the switch removed
  // for the next.
  for (const Case c : {Case{"no window of its own", false}, Case{"a desktop window", true}}) {
    SCOPED_TRACE(c.name);
    bool fullscreen = false;
    int switches = 0;
    Engine::Runtime& runtime = host_.GetRuntime();
    if (c.window) {
      // Plays the window: the first function takes the wish and counts it, the second reports the
      // present state. It is set before the panel opens, because opening decides whether the
      // control is shown.
      runtime.SetFullscreenSwitch(
          [&](bool on) {
            fullscreen = on;
            ++switches;
          },
          [&] { return fullscreen; });
    } else {
      runtime.SetFullscreenSwitch({}, {});
    }
    SettingsPanel& panel = OpenPanel();
    Engine::Selectable* toggle = Part(panel, "Fullscreen");
    ASSERT_NE(toggle, nullptr);
    // The toggle exists in both cases, as the check above demands; what differs is whether it and
    // its label are active.
    EXPECT_EQ(toggle->Object().ActiveSelf(), c.window);
    EXPECT_EQ(panel.Object().FindChild("Fullscreen Label")->ActiveSelf(), c.window);
    if (c.window) {
      TapControl(toggle);
      EXPECT_TRUE(fullscreen);
      EXPECT_TRUE(static_cast<Engine::Toggle*>(toggle)->IsOn());
      TapControl(toggle);
      EXPECT_FALSE(fullscreen);
      // Two taps make exactly two calls. The count began before the panel opened, so a panel that
      // called the switch merely by showing its state would be caught here.
      EXPECT_EQ(switches, 2);
    }
    panel.Close();
    host_.StepSeconds(SettingsPanel::POP_TIME + 0.1f, FRAME);
    // The lambdas refer to this pass's locals, so they must be gone from the runtime before
    // fullscreen and switches go out of scope.
    runtime.SetFullscreenSwitch({}, {});
  }
}

TEST_F(SettingsPanelTest, ThePointerChoosesAndTheBackButtonCloses) {
  SettingsPanel& panel = OpenPanel();
  TapControl(Part(panel, "Languages/pl"));
  EXPECT_EQ(Engine::Localization::Language(), "pl");
  EXPECT_EQ(Settings::Instance().Values().language, "pl");
  TapControl(Part(panel, "Motion"));
  EXPECT_TRUE(Settings::Instance().ReducedMotion());
  // The second tap proves that the control toggles and does not just switch on.
  TapControl(Part(panel, "Motion"));
  EXPECT_FALSE(Settings::Instance().ReducedMotion());
  TapControl(Part(panel, "Back"));
  host_.StepSeconds(SettingsPanel::POP_TIME + 0.1f, FRAME);
  EXPECT_FALSE(panel.Shown());
}

class SettingsPanelPictureTest : public SettingsPanelTest {
 protected:
  // GTEST_SKIP returns at once, so without the variable no folder is made, the menu fixture is not
  // set up and the test body does not run. The inherited TearDown still runs, which is harmless
  // since it just resets the settings.
  void SetUp() override {
    const char* folder = std::getenv("PAIRADISE_SETTINGS_PICTURES");
    if (folder == nullptr || *folder == '\0') {
      GTEST_SKIP() << "set PAIRADISE_SETTINGS_PICTURES to a folder to write the pictures";
    }
    folder_ = folder;
    std::filesystem::create_directories(folder_);
    SettingsPanelTest::SetUp();
  }
  std::string folder_;
};

// Five languages at three shapes give fifteen pictures, named like settings_de_900x1950.png.
TEST_F(SettingsPanelPictureTest, InEveryLanguageAtThreeScreenShapes) {
  struct Shape {
    const char* name;
    Engine::ScreenSize size;
  };
  const Shape shapes[] = {{"1280x800", {1280, 800}}, {"900x1950", {900, 1950}}, {"2520x1080", {2520, 1080}}};
  for (const char* language : {"en", "de", "fr", "es", "pl"}) {
    for (const Shape& shape : shapes) {
      // The size is set before the menu opens, so the menu is laid out for this shape from its
      // start.
      host_.GetRuntime().SetScreenSize(shape.size);
      SettingsPanel& panel = *OpenSettledMenu().Parts().settingsPanel;
      panel.Open();
      panel.ChooseLanguage(language);
      host_.StepSeconds(0.5f, FRAME);
      std::string error;
      auto target = Engine::OffscreenTarget::Open(shape.size.width, shape.size.height, error);
      // A missing target ends the test because the next lines use it; a picture that cannot be
      // saved is reported and the others are still written.
      ASSERT_NE(target, nullptr) << error;
      Engine::DrawFrame(host_.GetRuntime(), target->GetPainter());
      const std::string path = folder_ + "/settings_" + language + "_" + shape.name + ".png";
      EXPECT_TRUE(target->SavePng(path, error)) << error;
    }
  }
}

}  // namespace
