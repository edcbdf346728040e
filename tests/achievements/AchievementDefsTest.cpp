// What the player sees of the achievements: the shipped definitions in id order, their
// texts split at the first line feed, and a trophy row for an earned and an unearned one.
#include <gtest/gtest.h>

#include <string>

#include "achievements/AchievementComponents.h"
#include "achievements/AchievementDefs.h"
#include "achievements/AchievementItem.h"
#include "achievements/AchievementManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/render/Sprites.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {

// Runs against the built game content, so these tests check the shipped data as well as the code
// that reads it.
class AchievementDefsTest : public ::testing::Test {
 protected:
  // The content directory comes first because the prefabs and texts are read from it. ASSERT_TRUE
  // returns from the function at a failure, and a fatal failure in SetUp keeps the test body from
  // running.
  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    RegisterAchievementComponents();
    Engine::Prefabs::RegisterAll();
    Engine::Localization::SetLanguage("en");
    host_.BuildScene("Trophies", [] {});
  }
  // The language is set through a static call and would outlast the fixture; one test leaves it at
  // "de".
  ~AchievementDefsTest() override { Engine::Localization::Reset(); }

  // Each call instantiates another copy. The reference points into that object and holds only as
  // long as the object lives.
  static AchievementDefs& ShippedDefs() {
    Engine::SceneObject* object = Engine::Templates::Instantiate(AchievementDefs::PREFAB, nullptr);
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<AchievementDefs>();
  }

  Engine::HeadlessHost host_;
};

// Looks each definition up by its id constant, so a definition moved to another place in the list
// shows up as a wrong key.
TEST_F(AchievementDefsTest, TheShippedDefinitionsFollowTheAchievementIds) {
  struct Case {
    int id;
    const char* key;
  };
  const Case cases[] = {
      {AchievementManager::ACHIEVEMENT_WORLD1_FINISHED, "achievement.world1_finished"},
      {AchievementManager::ACHIEVEMENT_WORLD1_PERFECT, "achievement.world1_perfect"},
      {AchievementManager::ACHIEVEMENT_WORLD2_FINISHED, "achievement.world2_finished"},
      {AchievementManager::ACHIEVEMENT_WORLD2_PERFECT, "achievement.world2_perfect"},
      {AchievementManager::ACHIEVEMENT_WORLD3_FINISHED, "achievement.world3_finished"},
      {AchievementManager::ACHIEVEMENT_WORLD3_PERFECT, "achievement.world3_perfect"},
      {AchievementManager::ACHIEVEMENT_PERFECT_1, "achievement.perfect_1"},
      {AchievementManager::ACHIEVEMENT_PERFECT_3, "achievement.perfect_3"},
      {AchievementManager::ACHIEVEMENT_PERFECT_10, "achievement.perfect_10"},
      {AchievementManager::ACHIEVEMENT_PERFECT_25, "achievement.perfect_25"},
      {AchievementManager::ACHIEVEMENT_PERFECT_50, "achievement.perfect_50"},
      {AchievementManager::ACHIEVEMENT_PLAY_30MIN, "achievement.play_30min"},
      {AchievementManager::ACHIEVEMENT_PLAY_2HOD, "achievement.play_2hod"},
      {AchievementManager::ACHIEVEMENT_RESTART_10, "achievement.restart_10"},
      {AchievementManager::ACHIEVEMENT_RESTART_20, "achievement.restart_20"},
      {AchievementManager::ACHIEVEMENT_SOLVED_3MIN, "achievement.solved_3min"},
      {AchievementManager::ACHIEVEMENT_QUICKSOLUTION_1, "achievement.quicksolution_1"},
      {AchievementManager::ACHIEVEMENT_QUICKSOLUTION_3, "achievement.quicksolution_3"},
      {AchievementManager::ACHIEVEMENT_HEDGEHOG_ATTRACTION, "achievement.hedgehog_attraction"},
      {AchievementManager::ACHIEVEMENT_HEDGEHOG_DISTURBER, "achievement.hedgehog_disturber"},
      {AchievementManager::ACHIEVEMENT_DOUBLE_DATE, "achievement.double_date"},
      {AchievementManager::ACHIEVEMENT_DIRTY, "achievement.dirty"},
      {AchievementManager::ACHIEVEMENT_SWAMPTHING, "achievement.swampthing"},
      {AchievementManager::ACHIEVEMENT_ANTEATER_FAVOURITES, "achievement.anteater_favourites"},
  };
  const AchievementDefs& defs = ShippedDefs();
  // The loop visits only the ids in the table, so a surplus definition would go unnoticed without
  // this comparison. It also stops the test before ids beyond a list that is too short.
  ASSERT_EQ(defs.Achievements().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const AchievementDef& def = defs.GetDef(c.id);
    // Two kinds of id meet here: c.id is the position in the list, def.id the text key.
    EXPECT_EQ(def.id, c.key);
    // The picture's name carries the position too: ACHIEVEMENT_PERFECT_3 is 7, so its picture is
    // "achievements/achievement7".
    EXPECT_EQ(def.image, "achievements/achievement" + std::to_string(c.id));
    // A matching name does not prove that the picture exists, so the sprite is fetched as well.
    EXPECT_NE(Engine::Sprites::Get(def.image), nullptr);
  }
}

TEST_F(AchievementDefsTest, EveryTextSplitsIntoItsTitleAtTheFirstLineFeedInEveryLanguage) {
  const AchievementDefs& defs = ShippedDefs();
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    // The same definitions are read again after the switch; only the language differs between the
    // passes.
    Engine::Localization::SetLanguage(language);
    for (const AchievementDef& def : defs.Achievements()) {
      SCOPED_TRACE(def.id);
      const std::string text = def.GetText();
      const std::string header = def.GetHeader();
      // Without this a text lacking a line feed would slip through: find gives npos, and substr(0,
      // npos) is the whole text, which is also what GetHeader returns then.
      ASSERT_NE(text.find('\n'), std::string::npos);
      EXPECT_EQ(header, text.substr(0, text.find('\n')));
      // Catches a text that begins with its line feed, which would pass the comparison above with
      // an empty title.
      EXPECT_FALSE(header.empty());
      EXPECT_NE(text, def.id) << "no text for the key";
    }
  }
}

// Uses a button's text, a key that has no line feed, in a definition made by hand, since the
// shipped ones all have to contain one.
TEST_F(AchievementDefsTest, AHeaderOfATextWithoutALineFeedIsTheWholeText) {
  const AchievementDef def{"win.next", "achievements/achievement0"};
  EXPECT_EQ(def.GetHeader(), def.GetText());
  // Ties the header to the localized text; two equal but wrong results would satisfy the line
  // above.
  EXPECT_EQ(def.GetHeader(), Engine::Localization::Text("win.next"));
}

// Ids run from 0 to 23, so 24 is the first one past the end and -1 the last one before the start.
TEST_F(AchievementDefsTest, AnIndexOutOfRangeIsLoggedAndGivesAnEmptyDefinition) {
  const AchievementDefs& defs = ShippedDefs();
  EXPECT_TRUE(defs.GetDef(24).id.empty());
  EXPECT_TRUE(defs.GetDef(-1).id.empty());
  EXPECT_TRUE(host_.Logged(Engine::LogLevel::Error, "Achievement definition 24 is out of range."));
}

// One row is filled twice, first unearned and then earned, so the second call has to replace
// everything the first one set.
TEST_F(AchievementDefsTest, ARowShowsAnEarnedAchievementWhollyAndAnUnearnedOneByItsTitle) {
  const AchievementDef& def = ShippedDefs().GetDef(AchievementManager::ACHIEVEMENT_DOUBLE_DATE);
  const auto locked = Engine::Sprites::Get("achievements/locked");
  Engine::SceneObject* rowObject = Engine::Templates::Instantiate("Achievement Row", nullptr);
  ASSERT_NE(rowObject, nullptr);
  AchievementItem& row = *rowObject->GetComponent<AchievementItem>();
  ASSERT_NE(row.Text(), nullptr);
  ASSERT_NE(row.Picture(), nullptr);
  // Read before the first SetAchievement, as the colour the row must keep while the achievement is
  // unearned.
  const Engine::Color templateColour = row.Text()->GetColor();

  // Unearned, the row gives away only the title, with the locked picture in place of the
  // achievement's own.
  row.SetAchievement(def, false, locked);
  EXPECT_EQ(row.Text()->Text(), def.GetHeader());
  EXPECT_EQ(row.Picture()->GetSprite(), locked);
  EXPECT_EQ(row.Text()->GetColor(), templateColour);

  // Earned, it shows title and description together, the definition's own picture, and white text.
  row.SetAchievement(def, true, locked);
  EXPECT_EQ(row.Text()->Text(), def.GetText());
  EXPECT_EQ(row.Picture()->GetSprite(), Engine::Sprites::Get(def.image));
  EXPECT_EQ(row.Text()->GetColor(), Engine::Color::White());
}

}  // namespace
