// The --code option's level: proven before the game starts, or refused in the player's words.
#include "app/CodeLevel.h"

#include <gtest/gtest.h>

#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "tests/core/BoardPicture.h"

namespace {

class CodeLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR)); }
  // The language is global, so the reset keeps one test's choice from reaching the next.
  ~CodeLevelTest() override { Engine::Localization::Reset(); }

  Engine::HeadlessHost host_;
};

TEST_F(CodeLevelTest, AWinnableCodeGivesItsProvenLevel) {
  const CodeLevel opened = OpenCodeLevel(LevelCode::Encode(2, BoardPicture::Level({"a. #. a.", ".. .. .."})));
  // An assertion rather than an expectation, because the lines below dereference the level; on
  // failure the message tells why the code was refused.
  ASSERT_TRUE(opened.level) << opened.message;
  EXPECT_EQ(opened.level->world, 2);
  EXPECT_EQ(opened.level->record.moves, 2);
  EXPECT_EQ(opened.level->record.solution.size(), 2u);
}

TEST_F(CodeLevelTest, AFaultIsThePlayersTextInTheirLanguageWithItsReason) {
  struct Case {
    const char* language;
    std::string code;
    std::string message;
  };
  // This code can be read but its board cannot be won, so it is refused for the board, while "E"
  // is refused as too short to be a code.
  const std::string hedgehog = LevelCode::Encode(0, BoardPicture::Level({"a. H. a."}));
  const Case cases[] = {
      {"en", "E", "This code is damaged (the code is too short)"},
      {"de", "E", "Dieser Code ist beschädigt (the code is too short)"},
      {"en", hedgehog, "No way to win (no way to win this board)"},
      {"pl", hedgehog, "Nie da się wygrać (no way to win this board)"},
  };
  // Only the sentence follows the language; the reason in brackets is the same English text in
  // each row.
  for (const Case& c : cases) {
    ASSERT_TRUE(Engine::Localization::SetLanguage(c.language));
    const CodeLevel opened = OpenCodeLevel(c.code);
    EXPECT_FALSE(opened.level);
    EXPECT_EQ(opened.message, c.message);
  }
}

}  // namespace
