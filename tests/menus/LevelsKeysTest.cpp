// The level selection by keyboard and gamepad, and presses that come while the screen is
// already on its way somewhere.
#include <string>
#include <utility>
#include <vector>

#include "tests/menus/LevelsFixture.h"

namespace {

using Engine::Key;
using State = LevelsController::eLevelsState;

// Plays the level selection by keys and gamepad and checks which control holds the focus and which
// presses count. Tests prepare the record before opening the scene, because the world shown and
// the first focus both come from the level to load. The focus is compared by button pointer,
// looked up afresh from the sign's id or the icon's world. Once a press has started the fade out
// of the screen, later presses must change neither the target nor the fade, and during a sign
// flight a press on a sign starts nothing.
class LevelsKeysTest : public LevelsFixture {
 public:
  // World 1 with its first 12 levels open (rows of 7: the second row half open).
  LevelsController& OpenWorldOne(int lastPlayed) {
    // This has to come before SetStars, as it sets the first level of world 1 to 0 stars.
    // Afterwards levels 21 to 32 have one star, which opens signs 0 to 11.
    OpenWorldsUpTo(1);
    SetStars(PER_WORLD, std::vector<int>(12, 1));
    Globals::Instance().SetLevelIndexToLoad(lastPlayed);
    return OpenAndSettle();
  }
  // For failure messages. Signs are counted from 1 here, so the sign with id 4 reads "sign 5".
  static std::string NameOf(const Engine::Selectable* control) {
    for (LevelButton* sign : Controller().Signs()) {
      if (sign->GetButton() == control) {
        return "sign " + std::to_string(sign->Id() + 1);
      }
    }
    return control != nullptr ? control->Object().Name() : "nothing";
  }
  static Engine::Selectable* SignButton(int id) { return Sign(id).GetButton(); }
  static Engine::Selectable* IconButton(int world) { return Icon(world).GetButton(); }
  GameController* StepUntilGame() {
    for (float waited = 0.0f; waited < 1.0f && Game() == nullptr; waited += FRAME) {
      Host().Step(FRAME);
    }
    // One frame more for the game screen to start.
    Host().Step(FRAME);
    return Game();
  }
};

TEST_F(LevelsKeysTest, TheFocusStartsOnTheSignOfTheLevelPlayedLast) {
  OpenWorldOne(PER_WORLD + 9);
  EXPECT_EQ(Focused(), SignButton(9));
  EXPECT_TRUE(Engine::FocusNavigator::Current().IsVisible());
}

TEST_F(LevelsKeysTest, InAWorldNotPlayedLastTheFocusGoesToItsFirstSign) {
  OpenWorldsUpTo(2);
  Globals::Instance().SetLevelIndexToLoad(3);
  OpenAndSettle();
  EXPECT_EQ(Focused(), SignButton(3));
  Click(Icon(2).Object());
  // Two flights, in and out, and a frame more, so the focus is read once the new signs are home.
  Host().StepSeconds(2 * LevelsController::TRANSITION_TIME + FRAME);
  ASSERT_EQ(Controller().GameWorld(), 2);
  EXPECT_EQ(Focused(), SignButton(0)) << "sign 4 is locked in this world";
}

TEST_F(LevelsKeysTest, ArrowsMoveInReadingOrderBetweenOpenSignsAndUpToTheWorlds) {
  OpenWorldOne(PER_WORLD + 5);
  struct Step {
    Key key;
    std::function<Engine::Selectable*()> expected;
    const char* what;
  };
  // The steps form one walk from sign 5, each starting where the one before ended, so their order
  // matters. Up or down a row changes the id by 7, as from 11 to 4. At the end signs 12 and 13 are
  // locked, so Right from 11 goes to sign 5, one column further in the row above.
  const std::vector<Step> steps = {
      {Key::Right, [] { return SignButton(6); }, "right along the row"},
      {Key::Right, [] { return SignButton(7); }, "the row's end goes on to the next row"},
      {Key::Left, [] { return SignButton(6); }, "and the next row's start back"},
      {Key::Up, [] { return IconButton(2); }, "from the top row up to the nearest world, shut or not"},
      {Key::Left, [] { return IconButton(1); }, "between the worlds"},
      {Key::Left, [] { return IconButton(0); }, "and again"},
      {Key::Down, [] { return SignButton(1); }, "down to the sign nearest under the world"},
      {Key::Down, [] { return SignButton(8); }, "down a row"},
      {Key::Right, [] { return SignButton(9); }, "right in the second row"},
      {Key::Right, [] { return SignButton(10); }, "and again"},
      {Key::Right, [] { return SignButton(11); }, "to the last open sign"},
      {Key::Down, [] { return SignButton(11); }, "locked signs take no focus"},
      {Key::Up, [] { return SignButton(4); }, "up a row"},
      {Key::Down, [] { return SignButton(11); }, "down a row"},
      {Key::Right, [] { return SignButton(5); }, "with the rest of the row locked, the nearest open sign that way"},
  };


  for (const Step& step : steps) {
    Tap(step.key);
    EXPECT_EQ(Focused(), step.expected()) << step.what << ", on " << NameOf(Focused());
  }
}

// Upright, the signs stand in rows of 3, and the keys read them in those rows.
TEST_F(LevelsKeysTest, OnAnUprightScreenTheArrowsReadTheRowsOfThree) {
  // Set before the scene opens, so the signs are laid out for the upright screen from the start.
  Host().GetRuntime().SetScreenSize({390, 844});
  OpenWorldOne(PER_WORLD + 1);
  // The rows are 0 to 2, 3 to 5 and 6 to 8, and the walk starts on sign 1. Right from 2 wraps to
  // 3, and Down adds 3, from 2 to 5 to 8.
  const std::vector<std::pair<Key, int>> steps = {
      {Key::Right, 2}, {Key::Right, 3}, {Key::Left, 2}, {Key::Down, 5}, {Key::Down, 8}, {Key::Left, 7},
  };
  for (const auto& [key, id] : steps) {
    Tap(key);
    EXPECT_EQ(Focused(), SignButton(id)) << "expected sign " << id + 1 << ", on " << NameOf(Focused());
  }
}

TEST_F(LevelsKeysTest, EnterSpaceAndTheGamepadsAPressTheFocusedSign) {
  struct Case {
    const char* name;
    std::function<void(LevelsKeysTest&)> press;
  };
  const Case cases[] = {
      {"Enter", [](LevelsKeysTest& t) { t.Tap(Key::Enter); }},
      {"Space", [](LevelsKeysTest& t) { t.Tap(Key::Space); }},
      {"gamepad A", [](LevelsKeysTest& t) { t.Pad(Engine::GamepadButton::A); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    OpenWorldOne(PER_WORLD + 2);
    // Moves from sign 2, the level already set to load, to sign 3. Level 24 in the game then
    // proves that the focused sign was pressed and not the preset level started.
    Tap(Key::Right);
    c.press(*this);
    GameController* game = StepUntilGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->World() * PER_WORLD + game->Level(), PER_WORLD + 3);
  }
}

TEST_F(LevelsKeysTest, AWorldIconPressedByKeysSwitchesTheWorld) {
  OpenWorldsUpTo(1);
  OpenAndSettle();
  Tap(Key::Up);
  Tap(Key::Right);
  ASSERT_EQ(Focused(), IconButton(1));
  Tap(Key::Enter);
  EXPECT_EQ(Controller().State(), State::IN);
  Host().StepSeconds(LevelsController::TRANSITION_TIME);
  EXPECT_EQ(Controller().GameWorld(), 1);
}

TEST_F(LevelsKeysTest, ASecondPressWhileLeavingDoesNothing) {
  struct Case {
    const char* name;
    std::function<void(LevelsKeysTest&)> first;
    std::function<void(LevelsKeysTest&)> second;
    bool toGame;
  };
  const Case cases[] = {
      {"Enter, then Escape", [](LevelsKeysTest& t) { t.Tap(Key::Enter); },
       [](LevelsKeysTest& t) { t.Tap(Key::Escape); }, true},
      {"Enter, then another sign", [](LevelsKeysTest& t) { t.Tap(Key::Enter); },
       [](LevelsKeysTest& t) { t.Click(Sign(4).Object()); }, true},
      {"Escape, then Enter", [](LevelsKeysTest& t) { t.Tap(Key::Escape); },
       [](LevelsKeysTest& t) { t.Tap(Key::Enter); }, false},
      {"Escape, then the back button", [](LevelsKeysTest& t) { t.Tap(Key::Escape); },
       [](LevelsKeysTest& t) { t.Click(BackButton().Object()); }, false},
      {"the back button, then Escape", [](LevelsKeysTest& t) { t.Click(BackButton().Object()); },
       [](LevelsKeysTest& t) { t.Tap(Key::Escape); }, false},
      {"the back button, then a world", [](LevelsKeysTest& t) { t.Click(BackButton().Object()); },
       [](LevelsKeysTest& t) {
         t.Controller().OnWorldSelected(0);
         // The direct call runs no frame of its own, unlike Tap and Click, and without one the
         // overlay's alpha could not have grown.
         t.Host().Step(FRAME);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    OpenWorldOne(PER_WORLD + 2);
    c.first(*this);
    ASSERT_TRUE(Controller().Leaving());
    const float alpha = Overlay().GetComponent<Engine::CanvasGroup>()->Alpha();
    c.second(*this);
    // The first press was followed by about as many frames as the second, so a fade begun afresh
    // would at best be back at the same alpha, not above it.
    EXPECT_GT(Overlay().GetComponent<Engine::CanvasGroup>()->Alpha(), alpha) << "the fade goes on, not afresh";
    EXPECT_TRUE(Controller().Leaving());
    // Still 23, the level of sign 2. Had the click on sign 4 counted, it would be 25.
    EXPECT_EQ(Globals::Instance().LevelIndexToLoad(), PER_WORLD + 2);
    Host().StepSeconds(LevelsController::FADE_TIME + 0.1f);
    EXPECT_EQ(Game() != nullptr, c.toGame);
    EXPECT_EQ(menuLoads_, c.toGame ? 0 : 1);
    if (Game() != nullptr) {
      EXPECT_EQ(Game()->Level(), 2);
    }
  }
}

TEST_F(LevelsKeysTest, APressDuringTheOpeningFadeOrTheSignsFlightStartsNothing) {
  OpenWorldsUpTo(1);
  // Signs 0 and 1 are open, so what holds back the presses below is their timing and not a lock.
  SetStars(PER_WORLD, {1, 1});
  Globals::Instance().SetLevelIndexToLoad(PER_WORLD);
  LevelsController& controller = Open();
  Tap(Key::Enter);
  EXPECT_FALSE(controller.Leaving()) << "during the opening fade";
  Host().StepSeconds(LevelsController::TRANSITION_TIME);
  Tap(Key::Up);
  // World 1 is shown, so its own icon would change nothing. The test needs icon 0 for Enter to
  // start a flight.
  ASSERT_EQ(Focused(), IconButton(0));
  Tap(Key::Enter);
  ASSERT_EQ(controller.State(), State::IN);
  Tap(Key::Down);
  Tap(Key::Enter);
  Tap(Key::Space);
  EXPECT_FALSE(controller.Leaving()) << "during the fly-in";
  // The taps have already used up some frames of the fly-in, so a full transition time from here
  // ends that many frames into the fly-out, well before the signs are home.
  Host().StepSeconds(LevelsController::TRANSITION_TIME);
  ASSERT_EQ(controller.State(), State::OUT);
  Tap(Key::Enter);
  EXPECT_FALSE(controller.Leaving()) << "during the fly-out";
  Host().StepSeconds(LevelsController::TRANSITION_TIME);
  EXPECT_EQ(controller.GameWorld(), 0);
  EXPECT_TRUE(InLevels());
}

}  // namespace
