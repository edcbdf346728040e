// The keyboard and gamepad focus: where it starts, how it moves, what presses and goes
// back, and how it follows modal layers, all by stepping the headless host.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/NoScreenFocus.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/UiScreen.h"

namespace {

using Engine::Button;
using Engine::FocusDirection;
using Engine::FocusNavigator;
using Engine::GamepadButton;
using Engine::Key;
using Engine::SceneObject;
using Engine::Selectable;
using Engine::Vec2;
using EngineTest::Panel;
using EngineTest::UiScreen;

// Gives an empty string when nothing holds the focus, so a test can compare against "" to check
// that there is none.
std::string FocusedName() {
  const Selectable* focused = FocusNavigator::Current().Focused();
  return focused != nullptr ? focused->Object().Name() : "";
}

// Nine buttons in three rows of three, named by row and column ("B11" is the middle one).
struct Grid : UiScreen {
  Grid() {
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const std::string name = "B" + std::to_string(row) + std::to_string(column);
        names.push_back(name);
        // Columns stand at x -200, 0 and 200 and rows at y 150, 0 and -150, with y pointing up, so
        // B00 is at the top left. The centre of the 1280 x 800 canvas is (640, 400), which puts
        // B00 at (440, 550).
        AddButton(names.back().c_str(), canvas, {120, 80}, {(column - 1) * 200.0f, (1 - row) * 150.0f});
      }
    }
    // This frame lets the starting focus settle before a test body begins.
    host.Step();
  }
  Button& At(const char* name) { return *canvas.FindChild(name)->GetComponent<Button>(); }
  std::vector<std::string> names;
};

TEST(UiFocus, WithoutADefaultTheFocusStartsInReadingOrder) {
  Grid grid;
  EXPECT_EQ(FocusedName(), "B00");
}

TEST(UiFocus, ArrowsGoToTheNearestControlThatWay) {
  Grid grid;
  ASSERT_TRUE(FocusNavigator::Current().Focus(grid.At("B11")));
  struct Case {
    Key key;
    const char* expected;
  };
  // Each step goes on from where the last one ended, starting at B11. The D-pad press after the
  // loop leaves from B21 and so lands on B11 again.
  const Case path[] = {
      {Key::Right, "B12"}, {Key::Right, "B12"},  // the edge: nothing further that way
      {Key::Up, "B02"},    {Key::Left, "B01"},   {Key::Left, "B00"},
      {Key::Down, "B10"},  {Key::Down, "B20"},   {Key::Right, "B21"},
  };
  for (const Case& step : path) {
    grid.Key(step.key);
    EXPECT_EQ(FocusedName(), step.expected);
  }
  // The gamepad's D-pad moves it the same way.
  grid.Pad(GamepadButton::DpadUp);
  EXPECT_EQ(FocusedName(), "B11");
}

TEST(UiFocus, ADefaultControlStartsTheScreenAndAnExplicitNeighbourOverridesTheNearest) {
  UiScreen screen;
  screen.AddButton("Info", screen.canvas, {100, 100}, {-400, 300});
  Button& play = screen.AddButton("Play", screen.canvas, {300, 120}, {0, 0});
  Button& sound = screen.AddButton("Sound", screen.canvas, {80, 80}, {560, -340});
  Button& music = screen.AddButton("Music", screen.canvas, {80, 80}, {460, -340});
  // Info is higher and further left, so reading order alone would start there; the default has to
  // win over it.
  play.SetDefaultFocus(true);
  screen.host.Step();
  EXPECT_EQ(FocusedName(), "Play");
  screen.Key(Key::Down);
  EXPECT_EQ(FocusedName(), "Music") << "nearest below";
  screen.Key(Key::Up);
  // Up has brought the focus back to Play, so the same key now tells the explicit neighbour from
  // the nearest one. Left from Sound still goes by distance, since only Play's Down was set.
  play.SetNavigation(FocusDirection::Down, &sound);
  screen.Key(Key::Down);
  EXPECT_EQ(FocusedName(), "Sound");
  screen.Key(Key::Left);
  EXPECT_EQ(FocusedName(), "Music");
  (void)music;
}

TEST(UiFocus, EnterSpaceAndAPressTheFocusedControlOnceEach) {
  Grid grid;
  Button& first = grid.At("B00");
  // The control shows as pressed at once, but the click waits for the release, so five frames of
  // holding count nothing.
  grid.host.PressKey(Key::Enter);
  grid.host.StepFrames(5);
  EXPECT_TRUE(first.IsHeld()) << "shown pressed while the key is down";
  EXPECT_EQ(grid.clicks["B00"], 0);
  grid.host.ReleaseKey(Key::Enter);
  grid.host.Step();
  EXPECT_FALSE(first.IsHeld());
  EXPECT_EQ(grid.clicks["B00"], 1);

  // Both events come before a single step, so looking at the key's state at the end of the frame
  // would miss the press. The click must still come, once.
  grid.host.PressKey(Key::Space);  // down and up within one frame
  grid.host.ReleaseKey(Key::Space);
  grid.host.Step();
  EXPECT_EQ(grid.clicks["B00"], 2);
  grid.Pad(GamepadButton::A);
  EXPECT_EQ(grid.clicks["B00"], 3);

  grid.host.PressKey(Key::Enter);  // the focus moves away while the key is down: no click
  grid.host.Step();
  grid.Key(Key::Right);
  grid.host.ReleaseKey(Key::Enter);
  grid.host.Step();
  EXPECT_EQ(grid.clicks["B00"], 3);
  EXPECT_EQ(grid.clicks["B01"], 0);
  EXPECT_FALSE(first.IsHeld());

  // The toggle starts on, so a single flip leaves it off. Acting on both the press and the release
  // would flip it twice and leave it on.
  Engine::Toggle& toggle = Panel("Toggle", grid.canvas, {100, 100}, {-500, 300}).AddComponent<Engine::Toggle>();
  grid.host.Step();
  ASSERT_TRUE(FocusNavigator::Current().Focus(toggle));
  grid.Key(Key::Enter);
  EXPECT_FALSE(toggle.IsOn()) << "a toggle flips once";
}

TEST(UiFocus, APointerThatMovesHidesTheRingAndTheNextKeyOnlyShowsIt) {
  Grid grid;
  FocusNavigator& focus = FocusNavigator::Current();
  EXPECT_TRUE(focus.IsVisible());
  EXPECT_TRUE(focus.RingRect().has_value());
  grid.host.PointerMove({10, 10});
  grid.host.Step();
  EXPECT_FALSE(focus.IsVisible());
  EXPECT_FALSE(focus.RingRect().has_value());

  grid.Key(Key::Enter);  // shows it, presses nothing
  EXPECT_TRUE(focus.IsVisible());
  EXPECT_EQ(grid.clicks["B00"], 0);
  grid.host.PointerMove({20, 20});
  grid.host.Step();
  // With the ring hidden this key is a reveal as well: the focus stays on B00, and the second
  // Right is the one that moves it.
  grid.Key(Key::Right);  // shows it where it was
  EXPECT_EQ(FocusedName(), "B00");
  grid.Key(Key::Right);
  EXPECT_EQ(FocusedName(), "B01");

  grid.Tap({10, 10});  // a tap hides it too, even where the pointer already was
  EXPECT_FALSE(focus.IsVisible());
}

TEST(UiFocus, AModalLayerBoundsTheFocusAndClosingItGivesTheFocusBack) {
  Grid grid;
  grid.Key(Key::Right);
  ASSERT_EQ(FocusedName(), "B01");
  SceneObject& dialog = Panel("Dialog", grid.canvas, {600, 300}, {0, 0});
  dialog.AddComponent<Engine::Image>();
  dialog.AddComponent<Engine::InputBlocker>();
  grid.AddButton("Close", dialog, {80, 80}, {-200, 0});
  // Close lies further left and would come first in reading order, so landing on Next shows that
  // the default was used.
  grid.AddButton("Next", dialog, {160, 80}, {100, 0}).SetDefaultFocus(true);
  grid.host.Step();
  EXPECT_EQ(FocusedName(), "Next") << "a layer opens on its default";
  // Close, to the left, is the one other control in the layer. These three keys would find grid
  // buttons in their directions if the layer did not bound the search.
  for (const Key key : {Key::Up, Key::Down, Key::Right}) {
    grid.Key(key);
    EXPECT_EQ(FocusedName(), "Next") << "nothing under the layer is reachable";
  }
  grid.Key(Key::Left);
  EXPECT_EQ(FocusedName(), "Close");
  grid.Key(Key::Enter);
  EXPECT_EQ(grid.clicks["Close"], 1);
  EXPECT_EQ(grid.clicks["B01"], 0);

  dialog.SetActive(false);
  grid.host.Step();
  EXPECT_EQ(FocusedName(), "B01") << "back where it was before the layer";
  // The layer's focus was last on Close, yet reopening starts at its default: the place is
  // remembered for the screen underneath, not for the layer that was hidden.
  dialog.SetActive(true);
  grid.host.Step();
  EXPECT_EQ(FocusedName(), "Next") << "opened again, on its default";
  Engine::DestroyImmediate(dialog);
  grid.host.Step();
  EXPECT_EQ(FocusedName(), "B01");
}

TEST(UiFocus, BackClicksTheScopesBackControlOrRaisesItsBackEvent) {
  Grid grid;
  int screenBacks = 0;
  // The screen's back event sits on the navigator and a layer's on its own blocker, so the two
  // counters tell which scope took the key.
  FocusNavigator::Current().OnBack.Add(grid.canvas, [&screenBacks] { ++screenBacks; });
  grid.Key(Key::Escape);
  grid.Key(Key::AcBack);
  grid.Pad(GamepadButton::B);
  EXPECT_EQ(screenBacks, 3);

  SceneObject& dialog = Panel("Dialog", grid.canvas, {600, 300}, {0, 0});
  auto& blocker = dialog.AddComponent<Engine::InputBlocker>();
  int layerBacks = 0;
  blocker.OnBack.Add(dialog, [&layerBacks] { ++layerBacks; });
  grid.host.Step();
  grid.Key(Key::Escape);
  EXPECT_EQ(layerBacks, 1);
  EXPECT_EQ(screenBacks, 3) << "the screen under a layer does not hear it";

  Button& close = grid.AddButton("Close", dialog, {80, 80}, {-200, 0});
  close.SetBackControl(true);
  grid.host.Step();
  grid.Key(Key::Escape);
  EXPECT_EQ(grid.clicks["Close"], 1);
  EXPECT_EQ(layerBacks, 1) << "the back control takes it";

  // The group makes Close unpressable without removing it. Back then neither clicks it nor falls
  // through to the layer's event, so a second Escape during a fade has no effect on either count.
  dialog.AddComponent<Engine::CanvasGroup>().SetInteractable(false);  // fading out
  grid.Key(Key::Escape);
  EXPECT_EQ(grid.clicks["Close"], 1);
  EXPECT_EQ(layerBacks, 1) << "a back control that cannot be pressed now swallows the back";
}

TEST(UiFocus, AFocusedControlThatGoesAwayHandsTheFocusToTheDefault) {
  Grid grid;
  // The focused control is taken away in three ways below: disabled, deactivated and destroyed.
  // B22 is not next to B11, so the first handover shows that the default is chosen and not the
  // nearest control.
  grid.At("B22").SetDefaultFocus(true);
  ASSERT_TRUE(FocusNavigator::Current().Focus(grid.At("B11")));
  grid.At("B11").SetInteractable(false);
  grid.host.Step();
  EXPECT_EQ(FocusedName(), "B22");
  grid.Key(Key::Up);
  ASSERT_EQ(FocusedName(), "B12");
  grid.At("B12").Object().SetActive(false);
  grid.host.Step();
  EXPECT_EQ(FocusedName(), "B22");
  grid.Key(Key::Left);
  ASSERT_EQ(FocusedName(), "B21");
  Engine::DestroyImmediate(grid.At("B21").Object());
  grid.host.Step();
  EXPECT_EQ(FocusedName(), "B22");
  EXPECT_FALSE(FocusNavigator::Current().Focus(grid.At("B11"))) << "not pressable, so not focusable";
}

TEST(UiFocus, InvisibleControlsAreSkippedAndTabGoesRoundInDrawOrder) {
  Grid grid;
  grid.At("B01").Object().AddComponent<Engine::CanvasGroup>().SetAlpha(0.0f);
  grid.Key(Key::Right);
  EXPECT_EQ(FocusedName(), "B02");
  grid.Key(Key::Tab);
  EXPECT_EQ(FocusedName(), "B10");
  // From B10 the six presses visit B11, B12, B20, B21, B22 and then B00.
  for (int i = 0; i < 6; ++i) {
    grid.Key(Key::Tab);
  }
  EXPECT_EQ(FocusedName(), "B00") << "round again, past the invisible one";
}

// Shift+Tab used to go forward like Tab.
TEST(UiFocus, ShiftTabGoesBackInDrawOrderAndTabForward) {
  Grid grid;
  ASSERT_TRUE(FocusNavigator::Current().Focus(grid.At("B01")));
  struct Case {
    bool shift;
    const char* expected;
  };
  // From B01 this goes back to B00, round to B22 and back to B21, then forward to B22 and round to
  // B00, and back once more to B22, so the wrap is checked both ways.
  const Case path[] = {
      {true, "B00"}, {true, "B22"},  // round from the first to the last
      {true, "B21"}, {false, "B22"}, {false, "B00"}, {true, "B22"},
  };
  for (const Case& step : path) {
    if (step.shift) {
      grid.host.PressKey(Key::Shift);
    }
    grid.Key(Key::Tab);
    if (step.shift) {
      // Shift stays down through the Tab, and its release gets a step of its own so that the next
      // plain Tab is not read as shifted.
      grid.host.ReleaseKey(Key::Shift);
      grid.host.Step();
    }
    EXPECT_EQ(FocusedName(), step.expected) << (step.shift ? "Shift+Tab" : "Tab");
  }
}

TEST(UiFocus, AHeldDirectionRepeatsAfterADelay) {
  UiScreen screen;
  for (int column = 0; column < 6; ++column) {
    static const char* NAMES[] = {"C0", "C1", "C2", "C3", "C4", "C5"};
    screen.AddButton(NAMES[column], screen.canvas, {100, 100}, {-500.0f + column * 200.0f, 0});
  }
  screen.host.Step();
  constexpr float FRAME = 1.0f / 100.0f;
  screen.host.PressKey(Key::Right);
  screen.host.Step(FRAME);
  EXPECT_EQ(FocusedName(), "C1");
  // The press frame has already made the first move. This stops two frames short of the delay, and
  // the three frames after it end one frame past it, so rounding in the summed frame times does
  // not decide the result.
  screen.host.StepSeconds(FocusNavigator::REPEAT_DELAY - 2 * FRAME, FRAME);
  EXPECT_EQ(FocusedName(), "C1") << "not before the delay";
  screen.host.StepSeconds(3 * FRAME, FRAME);
  EXPECT_EQ(FocusedName(), "C2");
  screen.host.StepSeconds(FocusNavigator::REPEAT_INTERVAL, FRAME);
  EXPECT_EQ(FocusedName(), "C3");
  screen.host.ReleaseKey(Key::Right);
  screen.host.StepSeconds(1.0f, FRAME);
  EXPECT_EQ(FocusedName(), "C3");

  screen.host.MoveStick({0.2f, 0.1f});  // inside the dead zone
  screen.host.StepSeconds(1.0f, FRAME);
  EXPECT_EQ(FocusedName(), "C3");
  // The stick leans mostly left, and like a fresh key press it moves the focus in its first frame.
  screen.host.MoveStick({-0.9f, 0.2f});
  screen.host.Step(FRAME);
  EXPECT_EQ(FocusedName(), "C2");
  screen.host.StepSeconds(FocusNavigator::REPEAT_DELAY + FRAME, FRAME);
  EXPECT_EQ(FocusedName(), "C1") << "a stick held over repeats like a key";
  // Centring the stick ends the repeat; a further second of holding would carry the focus on to
  // C0.
  screen.host.MoveStick({});
  screen.host.StepSeconds(1.0f, FRAME);
  EXPECT_EQ(FocusedName(), "C1");
}

TEST(UiFocus, AScreenThatKeepsItsKeysHasNoFocusButItsDialogsDo) {
  Grid grid;
  // B00 already has the focus from the grid's first frame, so the marker must also take away a
  // focus that exists.
  grid.canvas.AddComponent<Engine::NoScreenFocus>();
  int backs = 0;
  FocusNavigator::Current().OnBack.Add(grid.canvas, [&backs] { ++backs; });
  grid.host.Step();
  grid.Key(Key::Enter);
  grid.Key(Key::Right);
  EXPECT_EQ(FocusedName(), "");
  EXPECT_EQ(grid.clicks["B00"] + grid.clicks["B01"], 0);
  grid.Key(Key::Escape);
  EXPECT_EQ(backs, 1) << "back still reaches the screen";

  SceneObject& pause = Panel("Pause", grid.canvas, {600, 300}, {0, 0});
  // The layer gets a focus of its own although it sits inside the marked canvas, and Resume takes
  // it without being set as the default.
  pause.AddComponent<Engine::InputBlocker>();
  grid.AddButton("Resume", pause, {160, 80}, {0, 0});
  grid.host.Step();
  EXPECT_EQ(FocusedName(), "Resume");
  grid.Key(Key::Enter);
  EXPECT_EQ(grid.clicks["Resume"], 1);
}

TEST(UiFocus, APointerPressAndAKeyPressInOneFrameClickEachControlOnce) {
  Grid grid;
  grid.host.PointerPress({440, 550});  // B00's centre
  grid.host.PressKey(Key::Enter);
  grid.host.Step();
  grid.host.PointerRelease({440, 550});
  grid.host.ReleaseKey(Key::Enter);
  grid.host.Step();
  EXPECT_EQ(grid.clicks["B00"], 1) << "the pointer hid the ring, so Enter only showed it";
  // The key press in the same frame must not leave the pointer's press hanging: once released, the
  // dispatcher holds no control.
  EXPECT_EQ(Engine::Runtime::Current().Service<Engine::PointerDispatcher>().Held(), nullptr);
}

}  // namespace
