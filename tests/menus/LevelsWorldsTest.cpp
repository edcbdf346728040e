// The world icons of the level selection: the stars won under each, and what a press on a
// world that is not open yet does (a click, a shake, a note saying which win opens it).
// Pictures of the icons and of the note in every language are written when asked:
//   PAIRADISE_LEVELS_PICTURES=<folder> menus_tests --gtest_filter='LevelsWorldsPicture*'
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/sdl/Frame.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "progress/Settings.h"
#include "tests/menus/LevelsFixture.h"

namespace {

using State = LevelsController::eLevelsState;

// Star records and settings are prepared first, the level selection is opened on them, and the
// world icons and the locked note are then read while frames are stepped. The static helpers find
// icons, labels and the note afresh at each call, so they need an opened scene. A press on a shut
// world is followed through sound, note, shake and the return to rest. Settings are shared by the
// whole process, so they are reset before and after each test. The picture tests reuse the same
// helpers but write PNG files, and are skipped unless a folder is named.
class LevelsWorldsTest : public LevelsFixture {
 public:
  LevelsWorldsTest() { Settings::Instance().Reset(); }
  ~LevelsWorldsTest() override { Settings::Instance().Reset(); }

  // World 0 won throughout with 3, 2 and 1 stars in turn, world 1 open with its first
  // levels won, world 2 shut.
  static void MeadowWonTownStarted() {
    std::vector<int> meadow;
    // The stars run 3, 2, 1, 3, 2, 1 and so on, so every three levels add 6.
    for (int i = 0; i < PER_WORLD; ++i) {
      meadow.push_back(3 - i % 3);
    }
    SetStars(0, meadow);
    // The fourth level has 0 stars, which is open but not yet won, so this world adds 3 + 3 + 1 =
    // 7.
    SetStars(PER_WORLD, {3, 3, 1, 0});
  }
  // Only the first level open, as at the first start.
  static void NothingWon() {
    // The vector covers every level, so it overwrites all earlier progress; -1 stands for a shut
    // level and 0 for an open one without a win.
    std::vector<int> stars(Globals::LEVELS_COUNT, -1);
    stars[0] = 0;
    SetStars(0, stars);
  }
  static std::string StarsText(int world) {
    const Engine::Label* label = Icon(world).StarsLabel();
    return label != nullptr ? label->Text() : "(no label)";
  }
  // A part under an inactive parent counts as hidden even if it is active itself, and so does a
  // path that is not found.
  static bool Shown(const char* path, int world) {
    const Engine::SceneObject* part = Icon(world).Object().FindChild(path);
    return part != nullptr && part->ActiveInHierarchy();
  }
  static Engine::CanvasGroup* Note() {
    for (Engine::CanvasGroup* group : Engine::FindAll<Engine::CanvasGroup>(true)) {
      if (group->Object().Name() == "Locked Note") {
        return group;
      }
    }
    ADD_FAILURE() << "no note";
    return nullptr;
  }
  static std::string NoteText() {
    const Engine::SceneObject* text = Note()->Object().FindChild("Text");
    return text != nullptr ? text->GetComponent<Engine::Label>()->Text() : "(no text)";
  }
  static float NoteX() { return Note()->Object().GetComponent<Engine::RectTransform>()->AnchoredPosition().x; }
  // The offset is signed, to the left or right of the resting place, so callers that want the
  // width of the shake take its absolute value.
  static float IconOffset(int world) {
    const WorldIcon& icon = Icon(world);
    return icon.Rect()->AnchoredPosition().x - icon.SavedPosition().x;
  }
};

TEST_F(LevelsWorldsTest, EachIconShowsTheStarsWonInItsWorldAndALockWhileShut) {
  MeadowWonTownStarted();
  OpenAndSettle();
  struct Case {
    int world;
    const char* stars;
    bool open;
  };
  // With 21 levels of 3 stars the most is 63; seven rounds of 3 + 2 + 1 make the 42 of the first
  // world.
  const Case cases[] = {{0, "42/63", true}, {1, "7/63", true}, {2, "0/63", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    EXPECT_EQ(StarsText(c.world), c.stars);
    EXPECT_EQ(Shown("Stars/Star", c.world), c.open);
    EXPECT_EQ(Shown("Stars/Lock", c.world), !c.open);
  }
}

TEST_F(LevelsWorldsTest, AShutWorldClicksShakesAndSaysWhatOpensItByPointerAndKeys) {
  struct Case {
    const char* name;
    int shutWorld;
    bool keys;
    const char* note;
  };
  const Case cases[] = {
      {"the town, clicked", 1, false, "Win the last level of the Sunny Meadow to open Dusk Town."},
      {"the shore, by Enter", 2, true, "Win the last level of Dusk Town to open the Night Shore."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening up to the world before leaves the tested one shut: for world 1 only world 0 is open.
    OpenWorldsUpTo(c.shutWorld - 1);
    // Stopping the audio first brings the count of playing sounds to zero, so the 1 expected below
    // is the click of this press alone.
    Engine::Audio::Shutdown();
    LevelsController& controller = OpenAndSettle();
    EXPECT_FALSE(controller.NoteShown());
    const int shown = controller.GameWorld();
    if (c.keys) {
      // Enter presses whatever holds the focus, so the key case must first put it on the shut
      // icon.
      ASSERT_TRUE(Engine::FocusNavigator::Current().Focus(*Icon(c.shutWorld).GetButton()));
      Engine::FocusNavigator::Current().SetVisible(true);
      Tap(Engine::Key::Enter);
    } else {
      Click(Icon(c.shutWorld).Object());
    }
    EXPECT_EQ(Engine::Audio::PlayingSoundCount(), 1) << "the click";
    EXPECT_TRUE(controller.NoteShown());
    EXPECT_EQ(NoteText(), c.note);
    // The comparison uses the saved position because the icon itself is already moving when the
    // note is read.
    EXPECT_FLOAT_EQ(NoteX(), Icon(c.shutWorld).SavedPosition().x) << "under the icon pressed";
    EXPECT_TRUE(Icon(c.shutWorld).Shaking());
    // Sampling every frame finds the peak of the shake: it must pass half of SHAKE_PIXELS to be
    // seen at all and must not exceed the full value. The loop also uses up SHAKE_TIME, so the
    // checks after it see the icon at rest.
    float widest = 0.0f;
    for (float t = 0.0f; t < WorldIcon::SHAKE_TIME; t += FRAME) {
      widest = std::max(widest, std::fabs(IconOffset(c.shutWorld)));
      Host().Step(FRAME);
    }
    EXPECT_GT(widest, WorldIcon::SHAKE_PIXELS * 0.5f);
    EXPECT_LE(widest, WorldIcon::SHAKE_PIXELS);
    EXPECT_FALSE(Icon(c.shutWorld).Shaking());
    EXPECT_EQ(IconOffset(c.shutWorld), 0.0f) << "back at its place";
    EXPECT_EQ(controller.State(), State::IDLE);
    EXPECT_EQ(controller.GameWorld(), shown) << "not entered";
    Host().StepSeconds(LevelsController::NOTE_TIME + LevelsController::NOTE_FADE_TIME);
    Host().Step(FRAME);
    EXPECT_FALSE(controller.NoteShown()) << "the note goes by itself";
    Engine::Audio::Shutdown();
  }
}

TEST_F(LevelsWorldsTest, WithReducedMotionTheIconsRestAndAShutWorldStillSaysWhy) {
  Settings::Instance().SetReducedMotion(true);
  LevelsController& controller = OpenAndSettle();
  Click(Icon(2).Object());
  EXPECT_TRUE(controller.NoteShown());
  // Both icons are compared exactly in every frame for three seconds, so even a brief movement is
  // caught.
  for (float t = 0.0f; t < 3.0f; t += FRAME) {
    EXPECT_EQ(IconOffset(2), 0.0f) << "no shake";
    EXPECT_EQ(Icon(0).Rect()->AnchoredPosition(), Icon(0).SavedPosition()) << "no wobble";
    Host().Step(FRAME);
  }
  EXPECT_EQ(NoteText(), "Win the last level of Dusk Town to open the Night Shore.");
}

TEST_F(LevelsWorldsTest, SwitchingToAnOpenWorldTakesTheNoteAway) {
  OpenWorldsUpTo(1);
  LevelsController& controller = OpenAndSettle();
  Click(Icon(2).Object());
  ASSERT_TRUE(controller.NoteShown());
  Click(Icon(1).Object());
  EXPECT_FALSE(controller.NoteShown());
  EXPECT_EQ(controller.State(), State::IN);
}

class LevelsWorldsPictureTest : public LevelsWorldsTest {
 protected:
  // Skipping in SetUp keeps the test body from running, so an ordinary run writes nothing.
  void SetUp() override {
    const char* folder = std::getenv("PAIRADISE_LEVELS_PICTURES");
    if (folder == nullptr || *folder == '\0') {
      GTEST_SKIP() << "set PAIRADISE_LEVELS_PICTURES to a folder to write the pictures";
    }
    folder_ = folder;
    std::filesystem::create_directories(folder_);
  }
  // Draws the current state into a new offscreen target of the runtime's screen size; a target
  // that cannot be opened ends only this call, and the test goes on to its next picture.
  void Save(const std::string& name) {
    std::string error;
    const Engine::ScreenSize size = Host().GetRuntime().GetScreenSize();
    auto target = Engine::OffscreenTarget::Open(size.width, size.height, error);
    ASSERT_NE(target, nullptr) << error;
    Engine::DrawFrame(Host().GetRuntime(), target->GetPainter());
    EXPECT_TRUE(target->SavePng(folder_ + "/" + name + ".png", error)) << error;
  }
  std::string folder_;
};

TEST_F(LevelsWorldsPictureTest, TheIconsWithTheirStarsAndTheNoteOfEachShutWorldInEveryLanguage) {
  Host().GetRuntime().SetScreenSize({1280, 800});
  for (const char* language : {"en", "de", "fr", "es", "pl"}) {
    Engine::Localization::SetLanguage(language);
    // Clearing everything first matters because the next call sets only world 0 and four levels of
    // world 1; the rest would otherwise keep their earlier values.
    NothingWon();
    MeadowWonTownStarted();
    OpenAndSettle();
    Save(std::string("worlds_") + language);
    Click(Icon(2).Object());
    // Waiting out the shake puts the icon back in its place for the picture.
    Host().StepSeconds(WorldIcon::SHAKE_TIME);
    Save(std::string("shore_shut_") + language);
    NothingWon();
    OpenAndSettle();
    Click(Icon(1).Object());
    Host().StepSeconds(WorldIcon::SHAKE_TIME);
    Save(std::string("town_shut_") + language);
  }
}

}  // namespace
