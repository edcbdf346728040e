/*
 * Checks how LevelDocument turns JSON into LevelRecord values and how it words its refusals. The
 * tests of ReadRecord build on the good record from ValidRecord, change the members they are about
 * and look at the result, which holds either a record or an error text. Tests of Parse show that a
 * bad record spoils just its own index, while a bad document fails as a whole. The last test plays
 * random accepted records on a Board, which ties the reader's checks to what the board can bear.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Board.h"
#include "core/LevelDocument.h"
#include "core/SilentBoardListener.h"

namespace {

// A 2 x 1 board needs 2 x 2 x 1 = 4 numbers, two for each tile, tile after tile. The member
// "extra" shows that the reader passes over names it does not know. Each call parses afresh, so a
// test may change its copy.
nlohmann::json ValidRecord() {
  return nlohmann::json::parse(R"({"dimx":2,"dimy":1,"firsttile":17,"board":[4,3,132,19],
    "moves":1,"solution":[2],"bottomitems":[640,368,3],"freeitems":[],"extra":"ignored"})");
}

TEST(LevelDocument, ReadsAValidRecord) {
  const auto entry = LevelDocument::ReadRecord(ValidRecord(), 0);
  ASSERT_TRUE(entry.record) << entry.error;
  EXPECT_TRUE(entry.error.empty());
  const LevelRecord& level = *entry.record;
  EXPECT_EQ(level.dimx, 2);
  EXPECT_EQ(level.dimy, 1);
  EXPECT_EQ(level.ColumnOffset(), 0);
  EXPECT_EQ(level.RowOffset(), 0);
  EXPECT_EQ(level.FirstNumber(1, 0), 132);
  EXPECT_EQ(level.SecondNumber(1, 0), 19);
  EXPECT_EQ(level.moves, 1);
  EXPECT_EQ(level.solution, std::vector<int>{2});
  EXPECT_EQ(level.bottomitems, (std::vector<int>{640, 368, 3}));
  EXPECT_TRUE(level.freeitems.empty());
}

TEST(LevelDocument, FirstTileShiftsTheBoardOnTheMap) {
  auto json = ValidRecord();
  // The low four bits hold the column plus one and the bits above them the row plus one: 0x23
  // gives row 2 - 1 = 1 and column 3 - 1 = 2, just as 17 = 0x11 gives 0 and 0.
  json["firsttile"] = 0x23;
  const auto entry = LevelDocument::ReadRecord(json, 0);
  ASSERT_TRUE(entry.record) << entry.error;
  EXPECT_EQ(entry.record->RowOffset(), 1);
  EXPECT_EQ(entry.record->ColumnOffset(), 2);
}

// Each case breaks one member and expects the exact message, so new wording in the reader has to
// be copied here. Size limits are reported before the board's length: dimx 9 would also need 18
// board numbers, yet the message names dimx.
TEST(LevelDocument, RefusesMalformedRecordsNamingIndexAndMember) {
  struct Case {
    const char* member;
    nlohmann::json value;  // null: remove the member
    const char* error;
  };
  // A tile's second number holds the top code in its low four bits and the bottom code above them:
  // 99 = 6 x 16 + 3 gives bottom 6. With firsttile 0x18 the board starts in column 7, so its
  // second tile would need column 8, past the last one.
  const Case cases[] = {
      {"dimx", nullptr, "level 7: member \"dimx\" is missing"},
      {"board", nullptr, "level 7: member \"board\" is missing"},
      {"solution", nullptr, "level 7: member \"solution\" is missing"},
      {"freeitems", nullptr, "level 7: member \"freeitems\" is missing"},
      {"dimx", "2", "level 7: member \"dimx\" is not a 32-bit integer"},
      {"dimy", 1.5, "level 7: member \"dimy\" is not a 32-bit integer"},
      {"moves", 4294967296LL, "level 7: member \"moves\" is not a 32-bit integer"},
      {"dimx", 0, "level 7: member \"dimx\" is 0, must be 1..8"},
      {"dimx", 9, "level 7: member \"dimx\" is 9, must be 1..8"},
      {"dimy", 7, "level 7: member \"dimy\" is 7, must be 1..6"},
      {"board", nlohmann::json::array({4, 3, 132}),
       "level 7: member \"board\" has 3 numbers, needs 2 x dimx x dimy = 4"},
      {"board", nlohmann::json::array({4, 3, "x", 19}), "level 7: member \"board\" element 2 is not a 32-bit integer"},
      {"board", 5, "level 7: member \"board\" is not an array"},
      {"solution", 2, "level 7: member \"solution\" is not an array"},
      {"firsttile", 0, "level 7: member \"firsttile\" is 0: a 2 x 1 board at map column -1, row -1 leaves the 8 x 6 floor map"},
      {"firsttile", 0x18, "level 7: member \"firsttile\" is 24: a 2 x 1 board at map column 7, row 0 leaves the 8 x 6 floor map"},
      {"bottomitems", nlohmann::json::array({1, 2, 3, 4}),
       "level 7: member \"bottomitems\" has 4 numbers, not a whole number of (x, y, template) triples"},
      {"freeitems", nlohmann::json::array({1, 2}),
       "level 7: member \"freeitems\" has 2 numbers, not a whole number of (x, y, template) triples"},
      // The level tool's commands used to play, show and solve these; only its check saw them.
      {"moves", -1, "level 7: member \"moves\" is -1, must be 0..999"},
      {"moves", 2147483647, "level 7: member \"moves\" is 2147483647, must be 0..999"},
      {"solution", nlohmann::json::array({2, 4}), "level 7: member \"solution\" element 1 is 4, not a direction 0..3"},
      {"solution", nlohmann::json::array({-1}), "level 7: member \"solution\" element 0 is -1, not a direction 0..3"},
      {"board", nlohmann::json::array({4, 3, 132, 99}), "level 7: tile (1,0) has bottom code 6, must be 0..5"},
      {"board", nlohmann::json::array({4, 12, 132, 19}), "level 7: tile (0,0) has top code 12, must be 0..11"},
  };
  for (const Case& c : cases) {
    auto json = ValidRecord();
    if (c.value.is_null()) {
      json.erase(c.member);
    } else {
      json[c.member] = c.value;
    }
    const auto entry = LevelDocument::ReadRecord(json, 7);
    EXPECT_FALSE(entry.record) << c.error;
    EXPECT_EQ(entry.error, c.error);
  }
  EXPECT_EQ(LevelDocument::ReadRecord(nlohmann::json::array(), 3).error, "level 3: not a JSON object");
}

TEST(LevelDocument, CodesAndCountsAtTheirLimitsAreAccepted) {
  auto json = ValidRecord();
  json["moves"] = LevelDocument::MAX_MOVES;
  json["solution"] = nlohmann::json::array({0, 1, 2, 3});
  // The second number of tile (0,0) is 11 + 80 + 256 = 347: top code 11 and bottom code 5, both
  // the highest allowed, with an ignored bit above. The 999 moves beside a solution of four
  // entries show that the reader does not compare the two.
  json["board"] = nlohmann::json::array({0, 11 + 5 * 16 + 256, 0, 0});
  const auto entry = LevelDocument::ReadRecord(json, 0);
  EXPECT_TRUE(entry.record) << entry.error;
}

TEST(LevelDocument, ALongerBoardArrayIsAccepted) {
  auto json = ValidRecord();
  json["board"].push_back(0);
  EXPECT_TRUE(LevelDocument::ReadRecord(json, 0).record);
}

// A bad record keeps its place in the count, so the levels after it keep their index. Level gives
// null both for it and for an index outside the array, and LevelError has a text in both cases.
TEST(LevelDocument, ParsesTheLevelsArrayAndKeepsBadRecordsApart) {
  nlohmann::json document;
  document["levels"] = nlohmann::json::array({ValidRecord(), ValidRecord()});
  document["levels"][1].erase("dimy");
  const LevelDocument levels = LevelDocument::Parse(document.dump());
  ASSERT_TRUE(levels.Ok()) << levels.Error();
  ASSERT_EQ(levels.Count(), 2);
  EXPECT_NE(levels.Level(0), nullptr);
  EXPECT_EQ(levels.Level(1), nullptr);
  EXPECT_EQ(levels.LevelError(1), "level 1: member \"dimy\" is missing");
  EXPECT_EQ(levels.Level(2), nullptr);
  EXPECT_EQ(levels.Level(-1), nullptr);
  EXPECT_FALSE(levels.LevelError(2).empty());
}

TEST(LevelDocument, RefusesDocumentsWithoutLevels) {
  EXPECT_EQ(LevelDocument::Parse("{").Error(), "the level document is not valid JSON");
  EXPECT_EQ(LevelDocument::Parse("[]").Error(), "the level document has no \"levels\" array");
  EXPECT_EQ(LevelDocument::Parse(R"({"levels":{}})").Error(), "the level document has no \"levels\" array");
  EXPECT_EQ(LevelDocument::Parse("").Error(), "the level document is not valid JSON");
  EXPECT_TRUE(LevelDocument::Parse(R"({"levels":[]})").Ok());
}

TEST(LevelDocument, RecordJsonRoundTrips) {
  const auto entry = LevelDocument::ReadRecord(ValidRecord(), 0);
  ASSERT_TRUE(entry.record);
  const std::string text = LevelRecordToJson(*entry.record);
  // rfind with start 0 can match only at the front, so this pins the order of the first members.
  // Reading the text back then shows that the writer leaves out nothing the reader requires.
  EXPECT_EQ(text.rfind("{\"dimx\":2,\"dimy\":1,\"firsttile\":17,\"board\":[4,3,132,19]", 0), 0u) << text;
  const auto again = LevelDocument::ReadRecord(nlohmann::json::parse(text), 0);
  ASSERT_TRUE(again.record);
  EXPECT_EQ(again.record->board, entry.record->board);
  EXPECT_EQ(again.record->bottomitems, entry.record->bottomitems);
}

}  // namespace

namespace {

// Whatever the numbers, a record the reader accepts can be loaded and played without
// reading outside its data; the sanitizers of the test build catch any stray access.
TEST(LevelDocument, AcceptedRecordsAreAlwaysSafeToPlay) {
  std::uint64_t seed = 12345;
  // A linear congruential generator with a fixed start, so each run tests the same records. It
  // uses the bits from 33 upward because the low bits of such a generator repeat in short cycles.
  // Results lie in 0..below - 1.
  const auto next = [&](int below) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(below));
  };
  int accepted = 0;
  for (int round = 0; round < 2000; ++round) {
    nlohmann::json json = ValidRecord();
    // The ranges reach past the limits on both sides: dimx runs from -1 to 8 and dimy from -1 to
    // 7. Board lengths run from 0 to 119, around the 2 x 8 x 6 = 96 numbers of the largest board.
    json["dimx"] = next(10) - 1;
    json["dimy"] = next(9) - 1;
    json["firsttile"] = next(0x80);
    nlohmann::json board = nlohmann::json::array();
    const int length = next(120);
    // Any first number; second numbers with codes the rules know, under ignored high bits.
    for (int i = 0; i < length; ++i) {
      board.push_back(i % 2 == 0 ? next(600) - 50 : next(4) * 256 + next(6) * 16 + next(12));
    }
    json["board"] = board;
    const auto entry = LevelDocument::ReadRecord(json, round);
    if (!entry.record) {
      EXPECT_FALSE(entry.error.empty());
      continue;
    }
    ++accepted;
    Board level(SilentBoardListener::Shared());
    ASSERT_TRUE(level.LoadLevel(*entry.record, round % 3)) << json.dump();
    for (int move = 0; move < 8; ++move) {
      level.Move(static_cast<eMove>(next(5)));
      level.PostCheck();
      level.Match();
    }
  }
  // Without this lower bound the test would also pass if the reader refused every record and no
  // board was ever played.
  EXPECT_GT(accepted, 50);
}

}  // namespace
