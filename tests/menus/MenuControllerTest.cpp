// The main menu as the player meets it: where its buttons lead, the settings it saves, its
// panels, Escape, and presses during its transitions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/page/Page.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "progress/MusicPlayer.h"
#include "progress/SaveGameStream.h"
#include "menus/LeaveByBack.h"
#include "progress/Notice.h"
#include "tests/menus/MenuFixture.h"

namespace {

// Each test loads the real menu scene on a headless host, taps or presses keys as a player would,
// steps time by fixed frames and then reads the controller, the saved file, the audio and the
// runtime. A test that needs a particular save writes it before the menu is opened, because the
// menu takes its toggles and music from it. Sound and music outlive a scene, so tests that count
// sounds shut the audio down before they start. Time matters throughout: fades, delays and pop-ins
// advance only when the host is stepped.
class MenuControllerTest : public MenuFixture {
 protected:
  // The record the file holds now.
  std::unique_ptr<SaveGameData> SavedRecord() const {
    // Reading the file rather than Globals means that a value changed only in memory does not pass
    // for a saved one.
    const std::vector<std::uint8_t> bytes = dir_.Read(SaveGame::FILE_NAME);
    return SaveGameStream::Deserialise(bytes).data;
  }
  bool QuitRequested() { return host_.GetRuntime().QuitRequested(); }
};

TEST_F(MenuControllerTest, PlayFadesToTheLevelSelectionOnceEvenWhenPressedTwice) {
  Engine::Audio::Shutdown();
  MenuController& menu = OpenSettledMenu();
  ASSERT_TRUE(Engine::Audio::Available()) << "the tests run with SDL_AUDIODRIVER=dummy";
  Engine::CanvasGroup* overlay = menu.Parts().blackBg;
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->Object().ActiveSelf()) << "the opening fade is over";
  // Both positions are taken while the menu is settled, before the first press starts the
  // transition.
  const Engine::Vec2 play = CentreOf(*menu.Parts().playButton);
  const Engine::Vec2 trophy = CentreOf(*menu.Parts().trophyButton);
  Tap(play);
  EXPECT_TRUE(menu.Leaving());
  EXPECT_TRUE(overlay->Object().ActiveSelf());
  EXPECT_EQ(Engine::Audio::PlayingSoundCount(), 1);
  // Each Tap or PressKey steps two frames, so these four inputs take 8/60 s, about 0.13 s, and the
  // fade must still be running after them.
  Tap(play);
  PressKey(Engine::Key::Enter);
  Tap(trophy);
  PressKey(Engine::Key::Escape);
  EXPECT_EQ(levelsOpened_, 0) << "the overlay is not opaque yet";
  EXPECT_GT(overlay->Alpha(), 0.0f);
  EXPECT_FALSE(menu.TrophyPanelShown());
  EXPECT_FALSE(QuitRequested());
  host_.StepSeconds(MenuController::FADE_TIME, FRAME);
  // Two more frames leave room for a fade that ends a frame late and for the scene change that
  // follows it.
  host_.StepFrames(2, FRAME);
  EXPECT_EQ(levelsOpened_, 1);
  EXPECT_EQ(host_.GetRuntime().ActiveSceneName(), MenuController::LEVELS_SCENE);
  Engine::Audio::Shutdown();
}

TEST_F(MenuControllerTest, TheOpeningFadeTakesNoPressAndNoEscape) {
  // OpenMenu steps a single frame, so the opening fade is still on; OpenSettledMenu would wait
  // past it.
  MenuController& menu = OpenMenu();
  PressKey(Engine::Key::Escape);
  EXPECT_FALSE(QuitRequested());
  EXPECT_TRUE(menu.Parts().blackBg->Object().ActiveSelf());
  host_.StepSeconds(MenuController::FADE_TIME, FRAME);
  EXPECT_FALSE(menu.Parts().blackBg->Object().ActiveSelf());
  PressKey(Engine::Key::Escape);
  EXPECT_TRUE(QuitRequested());
}

TEST_F(MenuControllerTest, EscapeClosesTheTrophyPanelAndOnTheMenuQuits) {
  MenuController& menu = OpenSettledMenu();
  TapControl(menu.Parts().trophyButton);
  ASSERT_TRUE(menu.TrophyPanelShown());
  // The trophy panel takes the place of the menu panel instead of lying over it, so each close
  // below must also bring the menu back.
  EXPECT_FALSE(menu.Parts().menuPanel->ActiveSelf());
  PressKey(Engine::Key::Escape);
  EXPECT_FALSE(menu.TrophyPanelShown());
  EXPECT_TRUE(menu.Parts().menuPanel->ActiveSelf());
  EXPECT_FALSE(QuitRequested());
  TapControl(menu.Parts().trophyButton);
  TapControl(menu.Parts().backButton);
  EXPECT_FALSE(menu.TrophyPanelShown());
  EXPECT_FALSE(QuitRequested());
  PressKey(Engine::Key::Escape);
  EXPECT_TRUE(QuitRequested());
}

// A web page: what the game asks of it, written down.
class RecordingPage : public Engine::Page::Host {
 public:
  // Answering true puts the menu on its browser path, where Escape leads to a notice and Leave
  // instead of a quit request.
  bool InBrowser() const override { return true; }
  void Leave() override { ++leaves; }
  void Announce(const std::string& text) override { notices.push_back(text); }
  int leaves = 0;
  std::vector<std::string> notices;
};

TEST_F(MenuControllerTest, InABrowserBackOnTheMenuLeavesThePageOnlyWhenPressedTwiceSoonAfter) {
  struct Case {
    const char* name;
    double pause;
    int leaves;
    std::size_t notices;
  };
  constexpr double WINDOW = LeaveByBack::SECOND_PRESS_WINDOW;
  // A second press within the window leaves the page; one after it counts as a first press again,
  // hence no leave and a second notice. The 0.2 s margin before the end of the window covers the
  // frames that PressKey itself steps.
  for (const Case& c : {Case{"the second press at once", 0.2, 1, 1}, Case{"the second just in time", WINDOW - 0.2, 1, 1},
                        Case{"the second too late", WINDOW + 0.5, 0, 2}}) {
    SCOPED_TRACE(c.name);
    auto recording = std::make_unique<RecordingPage>();
    // The reference is taken before ownership moves to Engine::Page, and serves only until the
    // page is replaced at the end of the round.
    RecordingPage& page = *recording;
    Engine::Page::Use(std::move(recording));
    OpenSettledMenu();
    PressKey(Engine::Key::Escape);
    EXPECT_EQ(page.leaves, 0);
    ASSERT_EQ(page.notices.size(), 1u);
    EXPECT_EQ(page.notices[0], Engine::Localization::Text(LeaveByBack::NOTICE_KEY));
    EXPECT_EQ(Notice::Instance().Text(), page.notices[0]) << "on the game's own notice too";
    host_.StepSeconds(static_cast<float>(c.pause), FRAME);
    PressKey(Engine::Key::Escape);
    EXPECT_EQ(page.leaves, c.leaves);
    EXPECT_EQ(page.notices.size(), c.notices);
    EXPECT_FALSE(QuitRequested()) << "a page without the game's loop would be a dead canvas";
    // Removing the page here keeps the browser behaviour from reaching the next test; page must
    // not be used after this.
    Engine::Page::Use(nullptr);
  }
}

TEST_F(MenuControllerTest, TheInfoPanelClosesOnceATenthOfASecondAfterAnyPress) {
  struct Case {
    const char* name;
    bool tap;
    Engine::Key key;
  };
  const Case cases[] = {
      {"a tap", true, Engine::Key::Count},
      {"Escape", false, Engine::Key::Escape},
      {"Space", false, Engine::Key::Space},
      {"Enter", false, Engine::Key::Enter},
  };
  // One menu serves all the cases, so each has to leave it with the info panel closed and the menu
  // panel shown.
  MenuController& menu = OpenSettledMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapControl(menu.Parts().infoButton);
    ASSERT_TRUE(menu.InfoPanelShown());
    // The panel closes on any press, so a few idle frames prove that the press on the info button
    // is not taken for a closing one.
    host_.StepFrames(3, FRAME);
    ASSERT_TRUE(menu.InfoPanelShown()) << "the press that opened it closed it";
    if (c.tap) {
      Tap({640.0f, 400.0f});
    } else {
      PressKey(c.key);
    }
    EXPECT_TRUE(menu.InfoPanelShown()) << "closed before a tenth of a second";
    // This second tap falls within the delay: two frames for the first press and two for this one
    // make 4/60 s, about 0.07 s. It must neither reopen the panel nor reach the menu below.
    Tap({640.0f, 400.0f});
    host_.StepSeconds(MenuController::INFO_CLOSE_DELAY, FRAME);
    EXPECT_FALSE(menu.InfoPanelShown());
    host_.StepSeconds(MenuController::INFO_CLOSE_DELAY, FRAME);
    EXPECT_FALSE(menu.InfoPanelShown()) << "the second press opened or closed something";
    EXPECT_TRUE(menu.Parts().menuPanel->ActiveSelf());
    EXPECT_FALSE(QuitRequested());
  }
}

TEST_F(MenuControllerTest, TheTogglesShowTheSaveAndWritingWaitsForThePlayer) {
  // The two settings differ on purpose, so toggles wired to the wrong value would show.
  StartFromSave([](Globals& globals) {
    globals.SetSoundOn(false);
    globals.SetMusicOn(true);
  });
  // Whole files are compared, so any write that changes a byte on opening is noticed.
  const std::vector<std::uint8_t> before = dir_.Read(SaveGame::FILE_NAME);
  Engine::Audio::Shutdown();
  MenuController& menu = OpenSettledMenu();
  EXPECT_FALSE(menu.Parts().soundToggle->IsOn());
  EXPECT_TRUE(menu.Parts().musicToggle->IsOn());
  EXPECT_EQ(dir_.Read(SaveGame::FILE_NAME), before) << "opening the menu wrote the save";
  // Setting the toggles from the save must not act like a press, which would play a click and
  // save.
  EXPECT_EQ(Engine::Audio::PlayingSoundCount(), 0) << "a click was played";
  EXPECT_FALSE(Globals::Instance().SoundOn());
  Engine::Audio::Shutdown();
}

TEST_F(MenuControllerTest, EachToggleSavesItsNewValueAtOnce) {
  Engine::Audio::Shutdown();
  MenuController& menu = OpenSettledMenu();
  ASSERT_TRUE(MusicPlayer::Instance().IsPlaying());

  TapControl(menu.Parts().soundToggle);
  EXPECT_FALSE(Globals::Instance().SoundOn());
  EXPECT_FALSE(SavedRecord()->soundOn);
  // The new value has to be in force before the click is played: switching sound off is silent,
  // switching it on is heard.
  EXPECT_EQ(Engine::Audio::PlayingSoundCount(), 0) << "the click was played with sound now off";
  TapControl(menu.Parts().soundToggle);
  EXPECT_TRUE(SavedRecord()->soundOn);
  EXPECT_EQ(Engine::Audio::PlayingSoundCount(), 1) << "no click with sound now on";

  TapControl(menu.Parts().musicToggle);
  EXPECT_FALSE(SavedRecord()->musicOn);
  EXPECT_FALSE(MusicPlayer::Instance().IsPlaying());
  TapControl(menu.Parts().musicToggle);
  EXPECT_TRUE(SavedRecord()->musicOn);
  EXPECT_TRUE(MusicPlayer::Instance().IsPlaying());
  EXPECT_EQ(MusicPlayer::Instance().Clip(), menu.Parts().musicClip);
  Engine::Audio::Shutdown();
}

TEST_F(MenuControllerTest, AToggleSavesWhatItShowsEvenWhenTheRecordChangedBehindIt) {
  MenuController& menu = OpenSettledMenu();
  ASSERT_TRUE(menu.Parts().soundToggle->IsOn());
  // The toggle still shows on while the record now says off. The tap turns the toggle off: copying
  // its state stores off, whereas inverting the record would store on.
  Globals::Instance().SetSoundOn(false);
  TapControl(menu.Parts().soundToggle);
  EXPECT_FALSE(menu.Parts().soundToggle->IsOn());
  EXPECT_FALSE(Globals::Instance().SoundOn()) << "the stored value was inverted instead of copied";
  EXPECT_FALSE(SavedRecord()->soundOn);
}

TEST_F(MenuControllerTest, TheMenuThemeGoesOnThroughTheLevelSelectionAndTakesOverFromAWorldsTheme) {
  MenuController& menu = OpenSettledMenu();
  MusicPlayer& player = MusicPlayer::Instance();
  ASSERT_TRUE(player.IsPlaying());
  // The clip is kept in its own variable because the menu scene is left and loaded anew below,
  // after which menu is no longer used.
  const auto theme = menu.Parts().musicClip;
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(player.Clip(), theme);
  TapControl(menu.Parts().playButton);
  host_.StepSeconds(MenuController::FADE_TIME + 0.1f, FRAME);
  ASSERT_EQ(levelsOpened_, 1);
  EXPECT_TRUE(player.IsPlaying());
  OpenMenu();
  EXPECT_EQ(&MusicPlayer::Instance(), &player);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.Clip(), theme);

  // A level plays its world's theme; back on the menu, the menu's own takes over.
  const auto world = Engine::Audio::Clip("music/Music0");
  ASSERT_NE(world, nullptr);
  player.PlayMusic(world, true, false);
  OpenMenu();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.Clip(), theme);
}

TEST_F(MenuControllerTest, WithMusicOffTheMenuPlaysNone) {
  StartFromSave([](Globals& globals) { globals.SetMusicOn(false); });
  OpenSettledMenu();
  EXPECT_FALSE(MusicPlayer::Instance().IsPlaying());
}

TEST_F(MenuControllerTest, BackFromTheTrophiesReplaysTheEntrance) {
  MenuController& menu = OpenSettledMenu();
  Engine::SceneObject& play = menu.Parts().playButton->Object();
  Engine::SceneObject& trophy = menu.Parts().trophyButton->Object();
  EXPECT_FLOAT_EQ(play.LocalScale().x, 1.0f);
  TapControl(menu.Parts().trophyButton);
  TapControl(menu.Parts().backButton);
  // Back puts the controls at the start of their entrance at once: the buttons at scale 0, and the
  // toggles, which slide in by their pivot, at pivot 0.
  EXPECT_FLOAT_EQ(play.LocalScale().x, 0.0f);
  EXPECT_FLOAT_EQ(trophy.LocalScale().x, 0.0f);
  EXPECT_FLOAT_EQ(menu.Parts().toggles->Pivot().x, 0.0f);
  // The wait is split at 1 s to catch the play button still hidden; the second part brings the
  // total to SETTLED_SECONDS, when everything must have arrived.
  host_.StepSeconds(1.0f, FRAME);
  EXPECT_FLOAT_EQ(play.LocalScale().x, 0.0f) << "the play button popped before its delay";
  host_.StepSeconds(SETTLED_SECONDS - 1.0f, FRAME);
  EXPECT_FLOAT_EQ(play.LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(trophy.LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(menu.Parts().toggles->Pivot().x, 1.0f);
}

// The trophy panel's back button may come before the title made its wobble, while it
// wobbles, or between two wobbles; each time the leaf goes on wobbling, from one animation.
TEST_F(MenuControllerTest, TheLeafWobbleSurvivesBackFromTheTrophiesAtAnyMoment) {
  const float moments[] = {0.05f, 0.6f, 1.3f, 1.4f, 3.5f, 4.2f, 6.0f};
  for (const float moment : moments) {
    SCOPED_TRACE(moment);
    MenuController& menu = OpenMenu();
    host_.StepSeconds(moment, FRAME);
    // The handlers are called directly because at the early moments, such as 0.05 s, the opening
    // fade takes no presses and a tap would do nothing.
    menu.OnTrophy();
    host_.Step(FRAME);
    menu.OnBack();
    host_.Step(FRAME);
    // This second round has no frame between opening and closing, so the panels change twice
    // before any animation can advance.
    menu.OnTrophy();
    menu.OnBack();
    float widest = 0.0f;
    // The 540 frames are 9 s, and the largest angle is kept because the leaf rests between
    // wobbles, so a look at one frame could find it still.
    for (int frame = 0; frame < 9 * 60; ++frame) {
      host_.Step(FRAME);
      widest = std::max(widest, std::fabs(menu.Parts().leaf->LocalRotation()));
    }
    EXPECT_TRUE(menu.LeafTween().IsAlive());
    EXPECT_GT(widest, 1.0f) << "the leaf no longer wobbles";
    // The title's animator is disabled once its intro has run, so one still enabled after 9 s
    // means the replay got stuck.
    EXPECT_FALSE(menu.Parts().titleAnimator->Enabled()) << "the replayed intro never ended";
  }
}

}  // namespace
