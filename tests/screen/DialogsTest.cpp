// The five dialogs stepped frame by frame: the win dialog's count-up and stars, the pops,
// the moment a dialog takes a press, the pause toggles, the achievement pop-up's slide,
// the modal layer and the keyboard's view of each dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "lib/easing/EasingFunctions.h"
#include "lib/easing/GravityBounceEasing.h"
#include "engine/ui/CanvasGroup.h"
#include "progress/SaveGame.h"
#include "progress/Settings.h"
#include "screen/dialogs/DialogAchievement.h"
#include "screen/dialogs/DialogCongrats.h"
#include "screen/dialogs/DialogPause.h"
#include "screen/dialogs/DialogTutorial.h"
#include "screen/dialogs/DialogWin.h"
#include "tests/screen/DialogFixture.h"

namespace {

using Lib::Easing::EasingFunctions;

// Drives the shipped dialogs through the headless host one frame at a time and compares labels,
// scales, positions and callbacks with the values expected at each moment. A test places a dialog
// on the fixture's canvas, starts it with a pop or a slide, steps frames of 1/60 second and then
// reads its state or sends it input. Timing matters throughout: a pop lasts 18 frames, and a press
// before its end has to be ignored. Settings, saved progress and language are shared by the whole
// process, so tests set the values they depend on first.
std::string LabelText(Engine::SceneObject& dialog, const char* path) {
  return dialog.FindChild(path)->GetComponent<Engine::Label>()->Text();
}

float ScaleX(const Dialog& dialog) { return dialog.Object().LocalScale().x; }

class DialogsTest : public DialogFixture {};

TEST_F(DialogsTest, WinCountUpReachesTheMovesAfterHalfASecondAndNeverGoesBack) {
  // Zero is included because its count has nowhere to go and must still show a number.
  for (const int moves : {7, 0, 23}) {
    SCOPED_TRACE(std::to_string(moves) + " moves");
    DialogWin& win = Place<DialogWin>("Dialog Win");
    win.PopIn();
    // Twenty frames are a third of a second, enough for the pop-in of 0.3 to be over before the
    // count starts.
    host_.StepFrames(20);
    win.Show(moves, 5, 0, {});
    EXPECT_EQ(LabelText(win.Object(), "MovesMin"), "5");
    std::vector<int> shown;
    for (int frame = 0; frame < 40; ++frame) {
      // Read before the step, so shown[i] is the label after i frames and shown[0] is what Show
      // itself put there.
      shown.push_back(std::stoi(LabelText(win.Object(), "Moves")));
      host_.Step();
    }
    EXPECT_LE(shown.front(), 1);
    for (std::size_t i = 1; i < shown.size(); ++i) {
      EXPECT_GE(shown[i], shown[i - 1]);
    }
    // Thirty frames of 1/60 s make the half second; the count shows the moves from then on.
    EXPECT_EQ(shown[30], moves);
    // After 27 frames, or 0.45 seconds, the count must still be below its target, so it cannot
    // simply jump there early. For zero moves the limit is raised to 1, as nothing can be below 0.
    EXPECT_LT(shown[27], moves == 0 ? 1 : moves);
    Engine::DestroyImmediate(win.Object());
  }
}

TEST_F(DialogsTest, WinStarsPopInEveryThirtyFiveHundredthsAndTheCallbackFollowsTheLastWait) {
  struct Case {
    int stars;
    float callbackAfter;  // seconds from Show
  };
  // Both times are 0.5 + 0.35 x stars. The callback waits one more interval after the last star:
  // with two stars they appear at 0.5 and 0.85, and the callback follows at 1.2.
  for (const Case c : {Case{2, 0.5f + 0.7f}, Case{3, 0.5f + 1.05f}}) {
    SCOPED_TRACE(std::to_string(c.stars) + " stars");
    DialogWin& win = Place<DialogWin>("Dialog Win");
    win.PopIn();
    host_.StepFrames(20);
    const double shown = Engine::Time::GameTime();
    // Negative means not yet happened, here and in starAt.
    double finished = -1.0;
    std::vector<double> starAt(3, -1.0);
    win.Show(12, 10, c.stars, [&] { finished = Engine::Time::GameTime(); });
    EXPECT_TRUE(win.Running());
    // The limit of three seconds ends the loop if the callback does not come; finished then stays
    // at -1 and the comparison below fails instead of the test hanging.
    while (finished < 0.0 && Engine::Time::GameTime() - shown < 3.0) {
      host_.Step();
      for (int i = 0; i < 3; ++i) {
        Engine::SceneObject* star = win.Object().FindChild("Star" + std::to_string(i));
        // The first frame in which the star is active is recorded, and later frames leave the
        // entry alone.
        if (starAt[static_cast<std::size_t>(i)] < 0.0 && star->ActiveSelf()) {
          starAt[static_cast<std::size_t>(i)] = Engine::Time::GameTime() - shown;
        }
      }
    }
    EXPECT_FALSE(win.Running());
    // One and a half frames, or 0.025 seconds, allow for events landing on frame boundaries and
    // for rounding in the summed time.
    EXPECT_NEAR(finished - shown, c.callbackAfter, 1.5 * FRAME);
    for (int i = 0; i < 3; ++i) {
      if (i < c.stars) {
        EXPECT_NEAR(starAt[static_cast<std::size_t>(i)], 0.5 + 0.35 * i, 1.5 * FRAME) << "star " << i;
        // Compared after the callback, by when the last star has had its own 0.35 seconds to come
        // to rest.
        EXPECT_FLOAT_EQ(win.Object().FindChild("Star" + std::to_string(i))->LocalScale().x, 1.0f);
      } else {
        EXPECT_LT(starAt[static_cast<std::size_t>(i)], 0.0) << "star " << i << " is not earned";
      }
    }
    EXPECT_EQ(LabelText(win.Object(), "Title"), Engine::Localization::Text("win.title_" + std::to_string(c.stars)));
    Engine::DestroyImmediate(win.Object());
  }
}

TEST_F(DialogsTest, PopInAndPopOutFollowTheirCurvesFrameByFrame) {
  DialogWin& win = Place<DialogWin>("Dialog Win");
  bool in = false;
  win.PopIn([&] { in = true; });
  EXPECT_TRUE(win.Object().ActiveSelf());
  // The small scale has to be in place as soon as PopIn returns; otherwise the first drawn frame
  // would show the dialog at full size.
  EXPECT_FLOAT_EQ(ScaleX(win), Dialog::POP_SMALL);
  // Eighteen frames of 1/60 second make up the 0.3 seconds of the pop.
  for (int frame = 1; frame <= 18; ++frame) {
    host_.Step();
    // The curve's value moves the scale from 0.5 to 1. The clamp keeps a rounding error in 18 x
    // FRAME from asking the curve for a time beyond its end.
    const float expected = 0.5f + 0.5f * EasingFunctions::Pop5(std::min(frame * FRAME, 0.3f), 0.3f, 0, 0);
    EXPECT_NEAR(ScaleX(win), expected, 1e-3f) << "frame " << frame;
    // The callback has to come exactly with the last frame, neither one early nor one late.
    EXPECT_EQ(in, frame == 18) << "frame " << frame;
  }
  EXPECT_NEAR(ScaleX(win), 1.0f, 1e-6f);
  bool out = false;
  win.PopOut([&] { out = true; });
  for (int frame = 1; frame <= 18; ++frame) {
    host_.Step();
    // On the last frame the dialog is hidden, so its scale no longer matters and just the callback
    // is checked.
    if (frame < 18) {
      const float expected = 1.0f - 0.5f * EasingFunctions::Pop5rev(frame * FRAME, 0.3f, 0, 0);
      EXPECT_NEAR(ScaleX(win), expected, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(out, frame == 18) << "frame " << frame;
  }
  EXPECT_FALSE(win.Object().ActiveSelf());
}

// With reduced motion nothing swells across the screen: the dialog stands at full size and
// fades in and out over the pop's time, and takes a press from the same moment.
TEST_F(DialogsTest, WithReducedMotionThePopsAreFadesAtFullSize) {
  // Reset first, so that choices left by another test do not matter, and then set before PopIn,
  // the call whose behaviour depends on it.
  Settings::Instance().Reset();
  Settings::Instance().SetReducedMotion(true);
  DialogWin& win = Place<DialogWin>("Dialog Win");
  bool in = false;
  win.PopIn([&] { in = true; });
  const auto* group = win.Object().GetComponent<Engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  float lastAlpha = group->Alpha();
  EXPECT_EQ(lastAlpha, 0.0f);
  for (int frame = 1; frame <= 18; ++frame) {
    host_.Step();
    EXPECT_EQ(ScaleX(win), 1.0f) << "frame " << frame;
    // A strict rise in each frame rules out both a jump to opaque and a pause on the way.
    EXPECT_GT(group->Alpha(), lastAlpha) << "frame " << frame;
    lastAlpha = group->Alpha();
    EXPECT_EQ(in, frame == 18) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_TRUE(win.ReadyForPress());
  bool out = false;
  win.PopOut([&] { out = true; });
  // The same 18 frames as for fading in; the callback and the hiding both fall within them.
  host_.StepFrames(18);
  EXPECT_TRUE(out);
  EXPECT_EQ(ScaleX(win), 1.0f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(win.Object().ActiveSelf());

  // Switched off again, the next pop-in is a swell and opaque from its start.
  Settings::Instance().Reset();
  win.PopIn();
  // The fade-out left the alpha at 0. If the swell did not set it back, the dialog would open
  // invisibly while still taking presses.
  EXPECT_EQ(group->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ScaleX(win), Dialog::POP_SMALL);
}

TEST_F(DialogsTest, TheScaleSwellsToItsPeakThreeQuartersThroughThePopIn) {
  DialogWin& win = Place<DialogWin>("Dialog Win");
  win.PopIn();
  float peak = 0.0f;
  for (int frame = 0; frame < 18; ++frame) {
    host_.Step();
    peak = std::max(peak, ScaleX(win));
  }
  // The scale is 0.5 + 0.5 x the curve, so a peak of 1.0625 means the curve overshoots to 1.125.
  EXPECT_NEAR(peak, 1.0625f, 1e-3f);
}

// Closes on a press only once its pop-in is over: a tap during the pop-in cannot dismiss a
// page that will never be shown again.
TEST_F(DialogsTest, ClosableDialogsCloseOnAPressOnlyAfterThePopInAndOnlyOnce) {
  struct Case {
    const char* prefab;
  };
  for (const Case c : {Case{"Dialog Congrats"}, Case{"Dialog Tutorial"}}) {
    SCOPED_TRACE(c.prefab);
    // Created without naming a dialog type, since the loop covers two classes; whichever component
    // is found below supplies the event to listen to.
    Engine::SceneObject* object = Engine::Templates::Instantiate(c.prefab, canvas_);
    ASSERT_NE(object, nullptr);
    int closes = 0;
    ClosableDialog* dialog = nullptr;
    if (auto* congrats = object->GetComponent<DialogCongrats>()) {
      congrats->OnCloseCongrats.Add(*object, [&] { ++closes; });
      dialog = congrats;
    }
    if (auto* tutorial = object->GetComponent<DialogTutorial>()) {
      tutorial->OnCloseTutorial.Add(*object, [&] { ++closes; });
      tutorial->SetAnim(0);
      dialog = tutorial;
    }
    ASSERT_NE(dialog, nullptr);
    dialog->PopIn();
    // Three frames here, two in Press and one after Escape make six of the pop-in's eighteen, so a
    // pointer press, a key and a direct Back are each tried while it is still running.
    host_.StepFrames(3);
    Press();
    host_.PressKey(Engine::Key::Escape);
    host_.Step();
    host_.ReleaseKey(Engine::Key::Escape);
    dialog->Back();
    EXPECT_EQ(closes, 0) << "pressed during the pop-in";
    // Eighteen more frames bring the total well past the end of the pop-in.
    host_.StepFrames(18);
    ASSERT_TRUE(dialog->ReadyForPress());
    Press();
    EXPECT_EQ(closes, 1);
    // The first close uses up the dialog: neither another press nor Back may raise the event
    // again.
    Press();
    dialog->Back();
    EXPECT_EQ(closes, 1);
    Engine::DestroyImmediate(*object);
  }
}

TEST_F(DialogsTest, EscapeClosesAReadyDialogAsAPressDoes) {
  DialogCongrats& congrats = Place<DialogCongrats>("Dialog Congrats");
  int closes = 0;
  congrats.OnCloseCongrats.Add(congrats, [&] { ++closes; });
  congrats.PopIn();
  // One frame more than the pop-in needs. Before that, Escape would be ignored.
  host_.StepFrames(19);
  host_.PressKey(Engine::Key::Escape);
  host_.Step();
  EXPECT_EQ(closes, 1);
}

TEST_F(DialogsTest, TheTutorialStandsStillOnItsPageUntilItPlaysAndHidesWhenStopped) {
  DialogTutorial& tutorial = Place<DialogTutorial>("Dialog Tutorial");
  ASSERT_NE(tutorial.PageAnimator(), nullptr);
  tutorial.Object().SetActive(true);
  // SetAnim counts pages from 0, while the animator's states and the text keys count from 1, so 3
  // selects state "4" and the tutorial.4 texts.
  tutorial.SetAnim(3);
  EXPECT_EQ(tutorial.PageAnimator()->StateName(), "4");
  EXPECT_EQ(tutorial.PageAnimator()->Speed(), 0.0f);
  EXPECT_EQ(LabelText(tutorial.Object(), "Title"), Engine::Localization::Text("tutorial.4.title"));
  EXPECT_EQ(LabelText(tutorial.Object(), "Text"), Engine::Localization::Text("tutorial.4.text"));
  // Half a second passes to show that the page really stands still, and that the speed of 0 is not
  // merely a value waiting to be applied.
  host_.StepFrames(30);
  EXPECT_FLOAT_EQ(tutorial.PageAnimator()->NormalizedTime(), 0.0f);
  tutorial.PlayAnim();
  EXPECT_FLOAT_EQ(tutorial.PageAnimator()->Speed(), DialogTutorial::PLAY_SPEED);
  host_.StepFrames(30);
  EXPECT_GT(tutorial.PageAnimator()->NormalizedTime(), 0.0f);
  // Stopping both disables the animator and hides the dialog, so a caller need not deactivate it
  // separately.
  tutorial.StopAnim();
  EXPECT_FALSE(tutorial.PageAnimator()->Enabled());
  EXPECT_FALSE(tutorial.Object().ActiveSelf());
}

// The first page tells a finger or a mouse to swipe, a keyboard to press an arrow key and
// a gamepad to press the D-pad: in every language each input has a text of its own.
TEST_F(DialogsTest, TheFirstPageNamesTheInputLastUsedInEveryLanguage) {
  // One way of giving input, with the suffix its text keys carry.
  struct Input {
    const char* name;
    std::function<void()> press;
    const char* suffix;
  };
  // The pointer comes last, so its texts are reached by switching back from a gamepad and not from
  // the state the dialog started in.
  const std::vector<Input> inputs = {
      {"a key", [this] { host_.PressKey(Engine::Key::Tab); }, ".keyboard"},
      {"a gamepad button", [this] { host_.PressGamepad(Engine::GamepadButton::Y); }, ".gamepad"},
      {"the pointer", [this] { host_.PointerPress({1.0f, 1.0f}); }, ""},
  };
  DialogTutorial& tutorial = Place<DialogTutorial>("Dialog Tutorial");
  tutorial.Object().SetActive(true);
  for (const char* language : {"en", "de", "fr", "es", "pl"}) {
    ASSERT_TRUE(Engine::Localization::SetLanguage(language));
    std::set<std::string> titles;
    for (const Input& input : inputs) {
      SCOPED_TRACE(std::string(language) + ", " + input.name);
      input.press();
      host_.Step();
      // Called again after every input, once a step has let the host take it in, because this is
      // the call the test relies on to choose the texts.
      tutorial.SetAnim(0);
      const std::string title = LabelText(tutorial.Object(), "Title");
      EXPECT_EQ(title, Engine::Localization::Text(std::string("tutorial.1.title") + input.suffix));
      EXPECT_EQ(LabelText(tutorial.Object(), "Text"),
                Engine::Localization::Text(std::string("tutorial.1.text") + input.suffix));
      titles.insert(title);
    }
    // The set drops duplicates, so a size below the number of inputs means that two of them share
    // a title in this language.
    EXPECT_EQ(titles.size(), inputs.size()) << language << ": two inputs read the same";
  }
}

TEST_F(DialogsTest, ThePopUpTakesNoPressInItsFirstSecondAndTheFirstOneAfter) {
  DialogAchievement& popUp = Place<DialogAchievement>("Dialog Achievement");
  int closes = 0;
  popUp.OnCloseAchievement.Add(popUp, [&] { ++closes; });
  popUp.Object().SetActive(true);
  popUp.SetAchievement(20);
  popUp.SlideIn();
  // Ties the number 20 to its text key, so reordering the list of achievements would show up here.
  EXPECT_EQ(LabelText(popUp.Object(), "Text"), Engine::Localization::Text("achievement.double_date"));
  // Fifty frames are 0.83 seconds, and the press adds two more, so it falls inside the second of
  // grace.
  host_.StepFrames(50);
  Press();
  EXPECT_EQ(closes, 0);
  // With the frames already passed this makes 62, or 1.03 seconds, just beyond the grace.
  host_.StepFrames(10);
  Press();
  EXPECT_EQ(closes, 1);
  Press();
  EXPECT_EQ(closes, 1);
  // The next achievement arms it again; its second of grace starts anew.
  popUp.Object().SetActive(false);
  // Hiding and showing the same object stands for the next achievement. Both the spent press and
  // the elapsed second have to start over, so the press right after SlideIn does nothing.
  popUp.Object().SetActive(true);
  popUp.SetAchievement(21);
  popUp.SlideIn();
  Press();
  EXPECT_EQ(closes, 1);
  host_.StepFrames(61);
  Press();
  EXPECT_EQ(closes, 2);
}

// Runs the fixture at a canvas width given by the test parameter.
class AchievementSlideTest : public DialogFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The host takes its screen size at construction, so the width has to be passed here. GetParam
  // is static in GoogleTest, so it can be read before the parameter base is constructed.
  AchievementSlideTest() : DialogFixture({GetParam(), 800}) {}
};

// The slide is the canvas width times the curve at each moment, from the canvas's right
// edge to rest at 0, whatever the pop-up's x was before.
TEST_P(AchievementSlideTest, SlidePositionsAreTheCanvasWidthTimesTheBounceCurve) {
  DialogAchievement& popUp = Place<DialogAchievement>("Dialog Achievement");
  const float width = static_cast<float>(GetParam());
  // The screen is 800 high in each run, and there the canvas is as many units wide as the screen
  // has pixels.
  EXPECT_FLOAT_EQ(popUp.CanvasWidth(), width);
  auto* rect = popUp.Object().GetComponent<Engine::RectTransform>();
  // An arbitrary start: x has to be overwritten by the slide, while y belongs to the layout and
  // has to stay at 12.
  rect->SetAnchoredPosition({-333.0f, 12.0f});
  popUp.Object().SetActive(true);
  popUp.SetAchievement(0);
  popUp.SlideIn();
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, width);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 12.0f);
  const Lib::Easing::GravityBounceEasing curve(2, 0.15f, true);
  float rebound = 0.0f;
  // Sixty-six frames are 1.1 seconds, past the end of the one-second slide, so the clamp on t also
  // checks that the pop-up stays at rest.
  for (int frame = 1; frame <= 66; ++frame) {
    host_.Step();
    const float t = std::min(frame * FRAME, 1.0f);
    EXPECT_NEAR(rect->AnchoredPosition().x, width * curve.Easing(t, 1.0f, 0, 0), 0.02f * width) << "frame " << frame;
    // The pop-up first reaches 0 at about 0.56 seconds. Looking for the maximum only after 0.6
    // leaves out the way in from the full width and finds the height of the rebound.
    if (t > 0.6f) {
      rebound = std::max(rebound, rect->AnchoredPosition().x);
    }
  }
  EXPECT_NEAR(rect->AnchoredPosition().x, 0.0f, 1e-3f);
  // The rebound is 0.15 of the width, or 192 units on a canvas of 1280.
  EXPECT_NEAR(rebound, 0.15f * width, 0.01f * width);
  // The first landing, as for a falling body: a rebound to 0.15 lasts 2 x sqrt(0.15) = 0.7746
  // times the first fall, and both share one second, so the fall takes 1 / 1.7746 = 0.5635.
  EXPECT_NEAR(popUp.SlideX(0.5635083f), 0.0f, 1e-3f * width);
  // Part of the way down the same fall: 1 - (0.5 / 0.5635)^2 = 0.2127 of the width is left.
  EXPECT_NEAR(popUp.SlideX(0.5f), 0.2127f * width, 1e-3f * width);
}

// Two widths show that the distance follows the canvas and is not a fixed number.
INSTANTIATE_TEST_SUITE_P(CanvasWidths, AchievementSlideTest, ::testing::Values(1280, 1920));

TEST_F(DialogsTest, OpeningThePauseDialogShowsTheSettingsAndChangesNothing) {
  Globals& globals = Globals::Instance();
  // The two settings differ, so swapped toggles or a default shown for both would be caught.
  globals.SetSoundOn(false);
  globals.SetMusicOn(true);
  DialogPause& pause = Place<DialogPause>("Dialog Pause");
  int clicks = 0;
  int musicCalls = 0;
  pause.SetActions({[&] { ++clicks; }, [&] { ++musicCalls; }, [&] { ++musicCalls; }});
  pause.PopIn();
  host_.Step();
  EXPECT_FALSE(pause.SoundToggle()->IsOn());
  EXPECT_TRUE(pause.MusicToggle()->IsOn());
  EXPECT_FALSE(globals.SoundOn());
  EXPECT_TRUE(globals.MusicOn());
  // Bringing the toggles into line with the settings must not count as a change by the player: no
  // click sound, and music neither started nor stopped.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(musicCalls, 0);
  // The picture shown is the one of the state: the "off" picture for sound, "on" for music.
  EXPECT_TRUE(pause.SoundToggle()->TargetGraphic()->Enabled());
  EXPECT_FALSE(pause.MusicToggle()->TargetGraphic()->Enabled());
}

// A toggle's change copies its new state: a repeated or late event with the same state
// cannot flip the setting back and save it.
TEST_F(DialogsTest, TogglesSaveTheToggleNewValueAndIgnoreARepeatedChange) {
  Globals& globals = Globals::Instance();
  globals.SetSoundOn(true);
  globals.SetMusicOn(true);
  DialogPause& pause = Place<DialogPause>("Dialog Pause");
  int clicks = 0;
  int starts = 0;
  int stops = 0;
  pause.SetActions({[&] { ++clicks; }, [&] { ++starts; }, [&] { ++stops; }});
  pause.PopIn();
  host_.StepFrames(19);

  // Setting the toggle raises its change event, which is the route a player's press takes to the
  // setting.
  pause.SoundToggle()->SetIsOn(false);
  EXPECT_FALSE(globals.SoundOn());
  // Delivers the same state a second time. A handler that inverted the setting, instead of copying
  // the value it is given, would turn the sound on again here.
  pause.OnToggleSound(false);
  EXPECT_FALSE(globals.SoundOn()) << "a repeated change flipped the setting back";
  // The repeated call is silent as well, so the count still stands at one.
  EXPECT_EQ(clicks, 1);

  pause.MusicToggle()->SetIsOn(false);
  pause.OnToggleMusic(false);
  EXPECT_FALSE(globals.MusicOn());
  EXPECT_EQ(stops, 1);
  pause.MusicToggle()->SetIsOn(true);
  EXPECT_TRUE(globals.MusicOn());
  EXPECT_EQ(starts, 1);
  // Three real changes, sound off, music off and music on, give three clicks; the two repeated
  // calls add none.
  EXPECT_EQ(clicks, 3);

  // Each change was written at once: the file holds what the toggles show.
  globals.SetSoundOn(true);
  globals.SetMusicOn(false);
  // The settings in memory were just turned to the opposite of what the toggles show, so the
  // values expected below have to come from the file.
  SaveGame::Instance().Load();
  EXPECT_FALSE(globals.SoundOn());
  EXPECT_TRUE(globals.MusicOn());
}

TEST_F(DialogsTest, ADialogTakesEveryPressOnTheScreenSoNoneReachesTheBoard) {
  DialogWin& win = Place<DialogWin>("Dialog Win");
  // A point in the corner, beside the dialog and not on it. While the dialog is placed but hidden,
  // the pointer there is over no control.
  host_.PointerMove({10.0f, 10.0f});
  host_.Step();
  EXPECT_FALSE(Engine::Input::IsPointerOverControl());
  win.PopIn();
  host_.Step();
  EXPECT_TRUE(Engine::Input::IsPointerOverControl()) << "a press beside the dialog would become a swipe";
}

TEST_F(DialogsTest, EveryButtonDialogListsItsControlsWithADefaultAndABack) {
  // What a dialog should offer: its controls in keyboard order, the one selected at first, the
  // name Back reports, and how many entries at the front of the order are toggles instead of
  // buttons.
  struct Case {
    const char* prefab;
    std::vector<std::string> order;
    std::string defaultName;
    std::string back;
    std::size_t toggles;
  };
  const Case cases[] = {
      {"Dialog Win", {"Levels", "Replay", "Next"}, "Next", "Levels", 0},
      {"Dialog Pause", {"Sound", "Music", "Continue", "Replay", "Levels", "Controls"}, "Continue", "Continue", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    Engine::SceneObject* object = Engine::Templates::Instantiate(c.prefab, canvas_);
    ASSERT_NE(object, nullptr);
    auto* dialog = object->GetComponent<ButtonDialog>();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> names;
    for (Engine::Selectable* control : dialog->Controls()) {
      names.push_back(control->Object().Name());
    }
    EXPECT_EQ(names, c.order);
    ASSERT_NE(dialog->DefaultControl(), nullptr);
    EXPECT_EQ(dialog->DefaultControl()->Object().Name(), c.defaultName);
    std::vector<std::string> pressed;
    dialog->OnButton.Add(*object, [&](const std::string& name) { pressed.push_back(name); });
    // Back comes before any click, so its name is the first entry in pressed.
    dialog->Back();
    object->SetActive(true);
    for (Engine::Selectable* control : dialog->Controls()) {
      // Toggles are controls too but are not buttons, so the cast skips them and they report no
      // name.
      if (auto* button = dynamic_cast<Engine::Button*>(control)) {
        button->Click();
      }
    }
    // For the pause dialog this gives Continue from Back, then Continue, Replay, Levels and
    // Controls from the clicks, with the two toggles left out.
    std::vector<std::string> expected = {c.back};
    expected.insert(expected.end(), c.order.begin() + static_cast<std::ptrdiff_t>(c.toggles), c.order.end());
    EXPECT_EQ(pressed, expected);
  }
}

}  // namespace
