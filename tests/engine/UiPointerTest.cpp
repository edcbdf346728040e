/*
 * Sends simulated presses, moves and releases to a headless host and checks which control they
 * reach, through nested rectangles, groups, several canvases and modal layers. Tests built on
 * Screen place controls on its canvas, send input at computed screen pixels and step a frame, then
 * compare click counters, tints or toggle states. The counters are locals that the click handlers
 * hold by reference. The last two tests use a bare host and set up toggles from JSON, which names
 * graphics by child path.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/UiPanel.h"

namespace {

using Engine::Button;
using Engine::Canvas;
using Engine::HeadlessHost;
using Engine::Image;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Selectable;
using Engine::Toggle;
using Engine::Vec2;

using EngineTest::Panel;

// A 1280 x 800 canvas (screen pixels = reference pixels, origin bottom left, centre 640, 400).
struct Screen {
  // Has to stay the first member: members are initialised in declaration order, and the canvas is
  // created without being handed a host, so one must already exist.
  HeadlessHost host;
  SceneObject& canvas = [] () -> SceneObject& {
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<Canvas>();
    return root;
  }();

  // The image gives the button something the hit test can find, and carries the tint that shows
  // its state. The handler refers to clicks itself, so the counter must outlive the last stepped
  // input.
  Button& AddButton(const char* name, SceneObject& parent, Vec2 size, Vec2 position, int& clicks) {
    SceneObject& object = Panel(name, parent, size, position);
    object.AddComponent<Image>();
    auto& button = object.AddComponent<Button>();
    button.OnClick.Add(Engine::HandlerKey(&clicks), [&clicks] { ++clicks; });
    return button;
  }

  void Tap(Vec2 at) { Drag(at, at); }
  void Drag(Vec2 from, Vec2 to) {
    host.PointerPress(from);
    host.Step();
    host.PointerRelease(to);
    host.Step();
  }
};

TEST(UiPointer, HitTestsFindTheTopmostGraphicThroughNestedRectangles) {
  Screen screen;
  // Centred on 640, 400, the panel spans x 440..840 and y 250..550. Child positions count from its
  // centre, so the inner square is centred on 740, 450 and spans 690..790 by 400..500.
  SceneObject& panel = Panel("Panel", screen.canvas, {400, 300}, {0, 0});
  panel.AddComponent<Image>();
  SceneObject& inner = Panel("Inner", panel, {100, 100}, {100, 50});
  inner.AddComponent<Image>();
  SceneObject& decoration = Panel("Decoration", inner, {40, 40}, {0, 0});
  // Lies on top at 740, 450, exactly where a case below expects Inner: a graphic that is no
  // raycast target has to be passed over.
  decoration.AddComponent<Image>().SetRaycastTarget(false);
  SceneObject& tilted = Panel("Tilted", panel, {200, 20}, {-100, -100});
  tilted.AddComponent<Image>();
  tilted.SetLocalRotation(90.0f);  // now 20 wide and 200 tall around (540, 300)

  struct Case {
    Vec2 pixels;
    const char* expected;  // null: nothing
  };
  // The point 600, 300 is inside the bar's unturned rectangle (440..640 by 290..310) but outside
  // the turned one (530..550 by 200..400), so a hit test that ignored rotation would report
  // Tilted.
  const Case cases[] = {
      {{640, 400}, "Panel"},      {{740, 450}, "Inner"},  // the child is drawn over its parent
      {{785, 495}, "Inner"},      {{795, 505}, "Panel"},  // just inside and just outside the child
      {{540, 390}, "Tilted"},     {{600, 300}, "Panel"},  // the turned bar is tall and narrow
      {{839, 549}, "Panel"},      {{841, 400}, nullptr},  {{100, 100}, nullptr},
  };
  for (const Case& c : cases) {
    Engine::Graphic* hit = Engine::PointerEvents::GraphicAt(c.pixels);
    if (c.expected == nullptr) {
      EXPECT_EQ(hit, nullptr) << c.pixels.x << "," << c.pixels.y;
    } else {
      ASSERT_NE(hit, nullptr) << c.expected;
      EXPECT_EQ(hit->Object().Name(), c.expected) << c.pixels.x << "," << c.pixels.y;
    }
  }
  EXPECT_TRUE(Engine::Input::IsPointerOverControl() == Engine::PointerEvents::IsOverControl({0, 0}));
}

TEST(UiPointer, GroupsLetPressesThroughOrMakeControlsUnpressable) {
  Screen screen;
  int below = 0;
  int above = 0;
  screen.AddButton("Below", screen.canvas, {200, 200}, {0, 0}, below);
  // The overlay has no graphic of its own, so presses meet just the two buttons: Above covers x
  // 590..690, inside Below's 540..740.
  SceneObject& overlay = Panel("Overlay", screen.canvas, {400, 400}, {0, 0});
  auto& group = overlay.AddComponent<Engine::CanvasGroup>();
  screen.AddButton("Above", overlay, {100, 100}, {0, 0}, above);

  screen.Tap({640, 400});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);

  group.SetBlocksRaycasts(false);  // the overlay's controls are not there for the pointer
  screen.Tap({640, 400});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);

  group.SetBlocksRaycasts(true);
  group.SetInteractable(false);  // still in the way, but not pressable
  screen.Tap({640, 400});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);
  EXPECT_TRUE(Engine::PointerEvents::IsOverControl({640, 400}));
}

TEST(UiPointer, LaterCanvasesAndHigherOrdersAreOnTop) {
  Screen screen;
  int first = 0;
  int second = 0;
  screen.AddButton("First", screen.canvas, {100, 100}, {0, 0}, first);
  // Neither canvas is given a sorting order at first, so the one created later wins. An order of
  // -1 then puts the popup underneath, and the same tap goes to First.
  SceneObject& popup = SceneObject::Create("Popup");
  auto& popupCanvas = popup.AddComponent<Canvas>();
  screen.AddButton("Second", popup, {100, 100}, {0, 0}, second);
  screen.Tap({640, 400});
  EXPECT_EQ(second, 1);
  popupCanvas.SetSortingOrder(-1);
  screen.Tap({640, 400});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(UiModal, AModalLayerTakesEveryPressUnderItWhileItIsUp) {
  Screen screen;
  int below = 0;
  int close = 0;
  int above = 0;
  int veilPresses = 0;
  // Below is centred on 340, 400 and spans x 240..440, well outside the dialog's 640..1040. The
  // tap on it shows that the blocker works beyond its own rectangle.
  screen.AddButton("Below", screen.canvas, {200, 200}, {-300, 0}, below);
  SceneObject& dialog = Panel("Dialog", screen.canvas, {400, 300}, {200, 0});
  auto& blocker = dialog.AddComponent<Engine::InputBlocker>();
  blocker.OnPressed.Add(Engine::HandlerKey(&veilPresses), [&veilPresses] { ++veilPresses; });
  screen.AddButton("Close", dialog, {100, 100}, {0, 0}, close);
  SceneObject& hud = SceneObject::Create("Hud");
  hud.AddComponent<Canvas>().SetSortingOrder(1);
  screen.AddButton("Above", hud, {100, 100}, {0, 300}, above);

  EXPECT_EQ(Engine::PointerEvents::TopBlocker(), &blocker);
  screen.Tap({340, 400});  // on the button under the dialog's layer
  EXPECT_EQ(below, 0);
  EXPECT_EQ(veilPresses, 1);
  EXPECT_TRUE(Engine::PointerEvents::IsOverControl({5, 5})) << "the game under a modal layer must not react";
  screen.Tap({840, 400});  // the dialog's own button
  screen.Tap({640, 700});  // a canvas drawn over the dialog
  EXPECT_EQ(close, 1);
  EXPECT_EQ(above, 1);
  EXPECT_EQ(veilPresses, 1);

  // The release arrives with the layer up again, so Below must not count a click even though the
  // frame in between ran without the dialog.
  screen.host.PointerPress({340, 400});  // held when the layer goes away ...
  dialog.SetActive(false);
  screen.host.Step();
  dialog.SetActive(true);  // ... and released once it is back: no click
  screen.host.PointerRelease({340, 400});
  screen.host.Step();
  EXPECT_EQ(below, 0);

  dialog.SetActive(false);
  screen.Tap({340, 400});
  EXPECT_EQ(below, 1);
  EXPECT_EQ(Engine::PointerEvents::TopBlocker(), nullptr);
  EXPECT_FALSE(Engine::PointerEvents::IsOverControl({5, 5}));
}

TEST(UiModal, AVeilOnTheCanvasBlocksLowerCanvasesAndAGroupThatLetsPressesThroughLiftsIt) {
  Screen screen;
  int below = 0;
  screen.AddButton("Below", screen.canvas, {200, 200}, {0, 0}, below);
  SceneObject& overlay = SceneObject::Create("Overlay");
  overlay.AddComponent<Canvas>().SetSortingOrder(5);
  overlay.AddComponent<Image>().SetColor({0, 0, 0, 0.5f});
  overlay.AddComponent<Engine::InputBlocker>();
  // The group sits on the same object as the image and the blocker, so turning its raycasts off
  // has to lift both; if either still caught presses, below would stay 0.
  auto& group = overlay.AddComponent<Engine::CanvasGroup>();
  screen.Tap({640, 400});
  EXPECT_EQ(below, 0);
  group.SetBlocksRaycasts(false);
  screen.Tap({640, 400});
  EXPECT_EQ(below, 1);
}

TEST(UiButton, AClickStartsAndEndsOnThePressableButton) {
  Screen screen;
  int clicks = 0;
  Button& button = screen.AddButton("Play", screen.canvas, {200, 100}, {0, 0}, clicks);
  auto* image = button.Object().GetComponent<Image>();

  screen.host.PointerPress({640, 400});
  screen.host.Step();
  EXPECT_TRUE(button.IsHeld());
  EXPECT_EQ(image->Tint(), Selectable::PRESSED_TINT);  // visible feedback while held
  screen.host.PointerMove({100, 100});  // off the button: it no longer looks pressed
  screen.host.Step();
  EXPECT_EQ(image->Tint(), Selectable::NORMAL_TINT);
  // Leaving the button does not cancel the press: coming back shows it pressed again, and a
  // release at another point of the button still counts as a click.
  screen.host.PointerMove({645, 405});  // back on it
  screen.host.Step();
  EXPECT_EQ(image->Tint(), Selectable::PRESSED_TINT);
  screen.host.PointerRelease({650, 410});
  screen.host.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->Tint(), Selectable::NORMAL_TINT);

  screen.Drag({640, 400}, {100, 100});  // slid off before release
  screen.Drag({100, 100}, {640, 400});  // started elsewhere
  EXPECT_EQ(clicks, 1);

  // Both events come before a single step, so looking at nothing but the pointer's state at the
  // end of the frame would miss this click.
  screen.host.PointerPress({640, 400});  // a press and release within one frame
  screen.host.PointerRelease({640, 400});
  screen.host.Step();
  EXPECT_EQ(clicks, 2);

  button.SetInteractable(false);
  screen.Tap({640, 400});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(image->Tint(), Selectable::DISABLED_TINT);
}

TEST(UiButton, APressOnALabelInsideTheButtonReachesIt) {
  Screen screen;
  int clicks = 0;
  Button& button = screen.AddButton("Play", screen.canvas, {200, 100}, {0, 0}, clicks);
  SceneObject& caption = Panel("Caption", button.Object(), {180, 80}, {0, 0});
  // The label covers the tapped point and, as a raycast target, is hit first. It is no button
  // itself, so the press has to travel up to its parent.
  caption.AddComponent<Engine::Label>().SetRaycastTarget(true);
  screen.Tap({640, 400});
  EXPECT_EQ(clicks, 1);
}

TEST(UiToggle, AClickFlipsItAndShowsTheCheckOnlyWhileOn) {
  Screen screen;
  SceneObject& object = Panel("Sound", screen.canvas, {100, 100}, {0, 0});
  auto& background = object.AddComponent<Image>();
  // The check is a child drawn over the background, so the first tap lands on it and has to climb
  // to the toggle on its parent.
  SceneObject& mark = Panel("Check", object, {80, 80}, {0, 0});
  auto& check = mark.AddComponent<Image>();
  auto& toggle = object.AddComponent<Toggle>();
  toggle.SetCheckGraphic(&check);
  std::vector<bool> changes;
  toggle.OnValueChanged.Add(Engine::HandlerKey(&changes), [&changes](bool on) { changes.push_back(on); });

  EXPECT_EQ(toggle.TargetGraphic(), &background);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(check.Enabled());
  screen.Tap({640, 400});
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_FALSE(check.Enabled());
  screen.Tap({640, 400});  // the hidden check no longer catches it; the background does
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));

  toggle.SetIsOn(true);  // no change, no event
  toggle.SetIsOn(false);
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(check.Enabled());

  // Re-activated, it shows its state again.
  check.SetEnabled(false);
  // The toggle is on while its check was just switched off directly, so it takes the re-activation
  // to bring the check back.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(check.Enabled());
}

}  // namespace

namespace {

TEST(UiTemplates, AToggleBuiltFromJsonFindsItsGraphicsByPath) {
  Engine::HeadlessHost host;
  // The toggle is listed before the children it names, so its paths have to be resolved once those
  // exist. They are relative to Switch, the object that holds the toggle.
  Engine::Prefabs::Register("Sound Toggle", nlohmann::json::parse(R"({
    "name": "Sound Toggle",
    "components": [{"type": "Canvas"}],
    "children": [{"name": "Switch",
      "components": [{"type": "RectTransform", "size": [120, 60], "position": [0, 0]},
                     {"type": "Toggle", "isOn": false, "check": "On", "target": "Off"}],
      "children": [
        {"name": "Off", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                        "size": [0, 0]}, {"type": "Image", "color": [0.5, 0.5, 0.5]}]},
        {"name": "On", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}]}]
  })"), "test");
  SceneObject* root = Engine::Templates::Instantiate("Sound Toggle");
  ASSERT_NE(root, nullptr);
  auto* toggle = root->FindChild("Switch")->GetComponent<Toggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(toggle->TargetGraphic(), root->FindChild("Switch/Off")->GetComponent<Image>());
  ASSERT_NE(toggle->CheckGraphic(), nullptr);
  EXPECT_FALSE(toggle->CheckGraphic()->Enabled());
  // Off fills Switch, whose 120 x 60 around 640, 400 spans 580..700 by 370..430. On is no raycast
  // target, so the press meets Off and reaches the toggle from there.
  host.PointerPress({690, 420});  // inside the stretched "Off" picture
  host.PointerRelease({690, 420});
  host.Step();
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(toggle->CheckGraphic()->Enabled());
  EXPECT_TRUE(host.LogTexts(Engine::LogLevel::Error).empty());
}

TEST(UiTemplates, AMistakenGraphicPathIsLogged) {
  Engine::HeadlessHost host;
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  {
    // The log is read after this scope has ended. The expected order matters too: the target is
    // reported before the check, although the JSON names the check first.
    Engine::ConstructionScope building;
    SceneObject& object = SceneObject::Create("Music", &canvas);
    object.AddComponent<Toggle>().Configure(nlohmann::json::parse(R"({"check": "Tick", "target": "Back"})"));
  }
  EXPECT_EQ(host.LogTexts(Engine::LogLevel::Error),
            (std::vector<std::string>{"\"Music\" has no child \"Back\" with a graphic to show presses on.",
                                      "\"Music\" has no child \"Tick\" with a check graphic."}));
}

}  // namespace
