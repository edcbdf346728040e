// The level signs: what each shows of the save, and their flight out from the centre.
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progress/SaveGame.h"
#include "tests/menus/LevelsFixture.h"

namespace {

// Reads a sign the way a player sees it, through its child objects, so the tests depend on the
// child names used in these helpers.
class LevelSignsTest : public LevelsFixture {
 public:
  // k counts from 0. A missing star is recorded as a failure and reported as hidden, so the
  // remaining checks can still run.
  static bool StarShown(LevelButton& sign, int k) {
    Engine::SceneObject* star = sign.Object().FindChild("Stars/Star" + std::to_string(k));
    EXPECT_NE(star, nullptr);
    return star != nullptr && star->ActiveSelf();
  }
  static const Engine::Label& Number(LevelButton& sign) {
    return *sign.Object().FindChild("Number")->GetComponent<Engine::Label>();
  }
  static std::shared_ptr<const Engine::Sprite> Face(LevelButton& sign) {
    return sign.Object().GetComponent<Engine::Image>()->GetSprite();
  }
};

TEST_F(LevelSignsTest, EachSignShowsItsNumberFaceAndBestStarsFromTheSave) {
  struct Case {
    int stars;
    const char* face;
    bool pressable;
  };
  // 3 stars give the gold face, 0 to 2 the plain unlocked one, and -1 stands for a locked level.
  const std::vector<Case> cases = {{3, "ui/sign_gold", true},
                                   {2, "ui/sign_unlocked", true},
                                   {1, "ui/sign_unlocked", true},
                                   {0, "ui/sign_unlocked", true},
                                   {-1, "ui/sign_locked", false}};
  std::vector<int> stars;
  for (const Case& c : cases) {
    stars.push_back(c.stars);
  }
  OpenWorldsUpTo(1);
  SetStars(PER_WORLD, stars);
  // Levels are indexed across worlds, so PER_WORLD is the first level of world 1 and makes the
  // selection open there. It has to be set before opening.
  Globals::Instance().SetLevelIndexToLoad(PER_WORLD);
  LevelsController& controller = OpenAndSettle();
  ASSERT_EQ(controller.GameWorld(), 1);
  for (std::size_t id = 0; id < cases.size(); ++id) {
    const Case& c = cases[id];
    SCOPED_TRACE("stars " + std::to_string(c.stars));
    LevelButton& sign = Sign(static_cast<int>(id));
    EXPECT_EQ(Face(sign), Engine::Sprites::Get(c.face));
    EXPECT_EQ(sign.GetButton()->IsPressable(), c.pressable);
    EXPECT_EQ(Number(sign).Object().ActiveSelf(), c.pressable) << "a locked sign hides its number";
    // Numbering restarts in each world: the level with index PER_WORLD shows \"1\".
    EXPECT_EQ(Number(sign).Text(), std::to_string(id + 1));
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(StarShown(sign, k), k < c.stars) << "star " << k;
    }
  }
  for (int id = static_cast<int>(cases.size()); id < PER_WORLD; ++id) {
    EXPECT_FALSE(Sign(id).GetButton()->IsPressable()) << "sign " << id + 1 << " of a fresh world is locked";
  }
}

TEST_F(LevelSignsTest, TheSignsReadOneToTwentyOneInThreeRowsOfSeven) {
  OpenAndSettle();
  ASSERT_EQ(Controller().Signs().size(), 21u);
  for (int id = 0; id < PER_WORLD; ++id) {
    const Engine::Vec2 home = Sign(id).SavedPosition();
    // Columns run from -3 to 3 and rows from 1 down to -1. Sign 0 sits at (-3, 1), sign 10 at (0,
    // 0) in the centre and sign 20 at (3, -1), in steps.
    EXPECT_EQ(home.x, static_cast<float>(id % 7 - 3) * LevelsController::COLUMN_STEP) << id;
    EXPECT_EQ(home.y, static_cast<float>(1 - id / 7) * LevelsController::ROW_STEP) << id;
    EXPECT_EQ(Number(Sign(id)).Text(), std::to_string(id + 1));
  }
  const Engine::Vec2 first = CentreOf(Sign(0).Object());
  const Engine::Vec2 eighth = CentreOf(Sign(7).Object());
  EXPECT_GT(first.y, eighth.y) << "the first row is on top";
  EXPECT_LT(first.x, CentreOf(Sign(6).Object()).x) << "a row reads from the left";
}

TEST_F(LevelSignsTest, TheSelectionShowsTheRecordInMemoryNotAnOlderFile) {
  // As after a save that failed: the file still holds the fresh start, the game's own record
  // has two levels won since.
  const std::vector<std::uint8_t> file = dir_.Read(SaveGame::FILE_NAME);
  // The address is kept to show that opening the selection does not swap the record for one loaded
  // from the file.
  const SaveGameData* record = SaveGame::Instance().SaveGameData();
  // Changes the record in memory only; the bytes read above stay as the file's expected content.
  SetStars(0, {3, 2, 0});
  OpenAndSettle();
  EXPECT_EQ(SaveGame::Instance().SaveGameData(), record) << "the record in memory was replaced";
  EXPECT_EQ(Face(Sign(0)), Engine::Sprites::Get("ui/sign_gold"));
  EXPECT_TRUE(StarShown(Sign(1), 1));
  EXPECT_TRUE(Sign(2).GetButton()->IsPressable()) << "the level unlocked in memory is locked again";
  EXPECT_EQ(Globals::Instance().GetLevelStats(0)->stars, 3);
  EXPECT_EQ(dir_.Read(SaveGame::FILE_NAME), file) << "opening the selection writes nothing";
}

TEST_F(LevelSignsTest, TheSignsFlyOutFromTheCentreSmallAndTiltedToHomeUpright) {
  LevelsController& controller = Open();
  // The first frame has already moved them by one frame's worth.
  const float p0 = FRAME / LevelsController::TRANSITION_TIME;
  for (LevelButton* sign : controller.Signs()) {
    const Engine::Vec3 scale = sign->Object().LocalScale();
    // Scale grows linearly from 0.4 to 1 while the tilt shrinks to 0: halfway, a sign has scale
    // 0.7 and half its angle.
    EXPECT_NEAR(scale.x, 0.4f + 0.6f * p0, 1e-4f);
    EXPECT_NEAR(sign->Object().LocalRotation(), (1.0f - p0) * sign->Angle(), 1e-3f);
    EXPECT_LE(std::fabs(sign->Angle()), LevelButton::MAX_ANGLE);
  }
  // Open() has already used one frame, so this stops one frame short of the full flight. The two
  // frames that follow finish it, with one to spare for rounding.
  Host().StepSeconds(LevelsController::TRANSITION_TIME - 2 * FRAME);
  EXPECT_EQ(controller.State(), LevelsController::eLevelsState::OUT) << "still flying after 0.35 s less a frame";
  Host().StepFrames(2);
  EXPECT_EQ(controller.State(), LevelsController::eLevelsState::IDLE);
  for (LevelButton* sign : controller.Signs()) {
    // Compared exactly: the end of the flight has to set the final values rather than leave what
    // the last interpolation gave.
    EXPECT_EQ(sign->Object().LocalScale(), (Engine::Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(sign->Object().LocalRotation(), 0.0f);
    EXPECT_EQ(sign->Object().GetComponent<Engine::RectTransform>()->AnchoredPosition(), sign->SavedPosition());
  }
}

TEST_F(LevelSignsTest, ASignInFlightKeepsADepthScaleOfOneAndIsFoundUnderThePointer) {
  // One star on each level makes all signs pressable, so none is passed over in the pointer lookup
  // for being locked.
  SetStars(0, std::vector<int>(PER_WORLD, 1));
  LevelsController& controller = Open();
  // The opening fade's overlay takes presses while it is up; here only the signs matter.
  Overlay().SetActive(false);
  int checked = 0;
  while (controller.State() != LevelsController::eLevelsState::IDLE) {
    for (LevelButton* sign : controller.Signs()) {
      EXPECT_EQ(sign->Object().LocalScale().z, 1.0f);
    }
    // The topmost sign cannot be hidden by another, whatever the order they overlap in.
    const LevelButton* top = controller.Signs().front();
    for (const LevelButton* sign : controller.Signs()) {
      // Among siblings the higher index is drawn later and so lies on top.
      if (sign->Object().SiblingIndex() > top->Object().SiblingIndex()) {
        top = sign;
      }
    }
    // The lookup must work while the sign is still scaled and tilted, not only once it is home.
    EXPECT_EQ(Engine::PointerEvents::SelectableAt(CentreOf(top->Object())), top->GetButton());
    ++checked;
    Host().Step(FRAME);
  }
  // Guards against a flight that ends at once, in which case the loop would have checked next to
  // nothing.
  EXPECT_GT(checked, 15);
}

}  // namespace
