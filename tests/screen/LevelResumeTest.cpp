// The file of a level left in the middle: what it keeps comes back whole, and a file that is
// not one this game wrote is never offered, is kept aside and is said so once.
#include "screen/LevelResume.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/HeadlessHost.h"
#include "tests/progress/DataDirectory.h"

namespace {

// The stone stands on tile 10 + moves, so Position(0), Position(1) and Position(2) put it on tiles
// 10, 11 and 12 and no two of them compare equal. That lets a test notice history entries that
// were swapped or mistaken for the current position. With 64 tiles, moves must stay within 0..53.
FieldSnapshot Position(int moves) {
  FieldSnapshot position;
  position.itemTypes.fill(-1);
  position.tops[0] = 3;  // a fruit
  position.itemTypes[0] = 5;
  position.tops[1] = 1;  // a wall
  position.tops[9] = 9;  // an anteater looking up
  position.itemTypes[9] = 10;
  position.tops[10 + moves] = 2;  // a stone that moved
  position.itemTypes[10 + moves] = 13;
  position.moves = moves;
  return position;
}

// The refusal cases below search the JSON of this sample for exact text, so its values matter.
// Only the current position has "moves":2, since the history holds 0 and 1, and 12.5 has an exact
// binary form and is written without stray digits. Changing a value here means changing those
// search strings too.
LevelResume Sample() {
  LevelResume resume;
  resume.levelIndex = 27;
  resume.position = Position(2);
  resume.history = {Position(0), Position(1)};
  resume.seconds = 12.5f;
  return resume;
}

// Failures are expectations, not assertions, so one run shows every field that differs.
void ExpectSame(const FieldSnapshot& a, const FieldSnapshot& b) {
  EXPECT_EQ(a.tops, b.tops);
  EXPECT_EQ(a.itemTypes, b.itemTypes);
  EXPECT_EQ(a.moves, b.moves);
}

TEST(LevelResume, WhatIsKeptComesBackWhole) {
  std::string error;
  const std::optional<LevelResume> read = LevelResume::FromJson(Sample().ToJson(), error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(read->levelIndex, 27);
  EXPECT_FLOAT_EQ(read->seconds, 12.5f);
  ExpectSame(read->position, Sample().position);
  ASSERT_EQ(read->history.size(), 2u);
  ExpectSame(read->history[0], Position(0));
  ExpectSame(read->history[1], Position(1));
}

TEST(LevelResume, OnlyTheNewestPositionsOfALongUndoHistoryAreKept) {
  LevelResume resume = Sample();
  resume.history.assign(LevelResume::MAX_HISTORY + 5, Position(0));
  // Only the last entry differs from the rest. If the five surplus entries were dropped from the
  // new end instead of the old one, back() would be Position(0) and the comparison below would
  // fail.
  resume.history.back() = Position(1);
  std::string error;
  const std::optional<LevelResume> read = LevelResume::FromJson(resume.ToJson(), error);
  ASSERT_TRUE(read.has_value()) << error;
  ASSERT_EQ(read->history.size(), LevelResume::MAX_HISTORY);
  ExpectSame(read->history.back(), Position(1));
}

TEST(LevelResume, ARecordThisGameDidNotWriteIsRefusedWithItsReason) {
  const std::string good = Sample().ToJson();
  // Swaps the first occurrence of one piece of the good text, so that each case has a single known
  // fault. A lambda that returns a value cannot use ASSERT_NE; when the text is not found the
  // expectation fails and the good text is returned unchanged, which the loop below then reports
  // as well.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    const char* reason;
  };
  // The search strings carry enough of their surroundings to hit the intended position.
  // "12.5,\"tops\":[3," is the current position's list, because the seconds stand right before it,
  // while the "history" prefix reaches the first older one. Dropping "3," leaves 63 codes. Piece
  // 13 is within -1..13 and still refused, because it does not go with top code 3.
  const Case cases[] = {
      {"", "not a JSON object"},
      {"[1,2]", "not a JSON object"},
      {good.substr(0, good.size() / 2), "not a JSON object"},
      {replaced("\"format\":1", "\"format\":2"), "not format 1"},
      {replaced("\"level\":27", "\"level\":63"), "\"level\" is not a level 0..62"},
      {replaced("\"level\":27", "\"level\":-1"), "\"level\" is not a level 0..62"},
      {replaced("12.5,\"tops\":[3,", "12.5,\"tops\":["), "\"tops\" is not a list of 64 codes"},
      {replaced("12.5,\"tops\":[3,", "12.5,\"tops\":[12,"), "\"tops\" entry 0 is not a code 0..11"},
      {replaced("12.5,\"tops\":[3,", "12.5,\"tops\":[\"3\","), "\"tops\" entry 0 is not a code 0..11"},
      {replaced("\"moves\":2,\"pieces\":[5,", "\"moves\":2,\"pieces\":[14,"), "\"pieces\" entry 0 is not a code -1..13"},
      {replaced("\"moves\":2,\"pieces\":[5,", "\"moves\":2,\"pieces\":[-1,"), "tile 0 has top code 3 but piece -1"},
      {replaced("\"history\":[{\"moves\":0,\"pieces\":[5,", "\"history\":[{\"moves\":0,\"pieces\":[13,"),
       "in \"history\": tile 0 has top code 3 but piece 13"},
      {replaced("\"moves\":2", "\"moves\":-2"), "\"moves\" is not a count 0..1000000"},
      {replaced("\"history\":[{", "\"history\":[{\"x\":0},{"), "in \"history\": \"moves\" is not a count 0..1000000"},
      {replaced("\"history\":[", "\"history\":{\"a\":["), "not a JSON object"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelResume::FromJson(c.text, error).has_value()) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
}

// Each test gets a fresh fixture, hence its own directory and its own log. Members are built in
// the order declared, so the directory exists before the host and outlives it.
class ResumeFileTest : public ::testing::Test {
 protected:
  SaveTest::TemporaryDataDirectory dir_;
  Engine::HeadlessHost host_;
};

TEST_F(ResumeFileTest, AWrittenLevelIsReadBackAndClearedForGood) {
  EXPECT_FALSE(ResumeFile::Read().has_value()) << "no file: nothing to offer";
  // A missing file is the normal state when no level was left, so it must not be logged as a
  // fault.
  EXPECT_TRUE(host_.LogLines().empty());
  ASSERT_TRUE(ResumeFile::Write(Sample()));
  const std::optional<LevelResume> read = ResumeFile::Read();
  ASSERT_TRUE(read.has_value());
  ExpectSame(read->position, Sample().position);
  ResumeFile::Clear();
  EXPECT_FALSE(dir_.Exists(LevelResume::FILE_NAME));
  EXPECT_FALSE(ResumeFile::Read().has_value());
}

TEST_F(ResumeFileTest, ADamagedFileIsKeptAsideUnderAFreeNameWithAWarning) {
  // The four bytes are the start of a JSON object that breaks off inside its first key.
  const std::vector<std::uint8_t> damaged = {'{', '"', 'f', 'o'};
  dir_.Write(LevelResume::FILE_NAME, damaged);
  EXPECT_FALSE(ResumeFile::Read().has_value());
  EXPECT_FALSE(dir_.Exists(LevelResume::FILE_NAME));
  EXPECT_EQ(dir_.Read(std::string(LevelResume::FILE_NAME) + ".bad"), damaged);
  const std::vector<std::string> warnings = host_.LogTexts(Engine::LogLevel::Warning);
  // An assertion, because the next line indexes the list.
  ASSERT_EQ(warnings.size(), 1u) << "said so, once";
  EXPECT_NE(warnings[0].find("cannot be read (not a JSON object); it is kept as"), std::string::npos) << warnings[0];

  const std::vector<std::uint8_t> second = {'x'};
  // The name ending in ".bad" is now taken, so the second damaged file has to go to ".2.bad".
  // Writing it over the first would lose what was kept aside before.
  dir_.Write(LevelResume::FILE_NAME, second);
  EXPECT_FALSE(ResumeFile::Read().has_value());
  EXPECT_EQ(dir_.Read(std::string(LevelResume::FILE_NAME) + ".bad"), damaged) << "the first copy stays";
  EXPECT_EQ(dir_.Read(std::string(LevelResume::FILE_NAME) + ".2.bad"), second);
}

// Asking for a level uses the choice up whether or not it matches. The sample is level 27: asking
// for 26 gives nothing and also drops it, so 27 then gets nothing either. The last call leaves no
// choice behind for another test.
TEST_F(ResumeFileTest, TheChoiceOfContinueGoesOnlyToItsOwnLevelAndOnlyOnce) {
  ResumeFile::Choose(Sample());
  EXPECT_FALSE(ResumeFile::TakeChosen(26).has_value()) << "another level was started";
  EXPECT_FALSE(ResumeFile::TakeChosen(27).has_value()) << "and the choice is gone";
  ResumeFile::Choose(Sample());
  EXPECT_TRUE(ResumeFile::TakeChosen(27).has_value());
  EXPECT_FALSE(ResumeFile::TakeChosen(27).has_value());
}

}  // namespace
