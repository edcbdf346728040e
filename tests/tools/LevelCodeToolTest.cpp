// The level tool's codes: the shipped levels' codes, and codes back as proven level documents.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/codes/LevelCode.h"
#include "tests/core/CaseName.h"
#include "tests/tools/ToolRun.h"

namespace {

const std::string SHIPPED = PAIRADISE_SOURCE_CONTENT_DIR "/levels/levels.json";

// The code printed on a line "<index> <code>".
std::vector<std::string> Codes(const std::string& out) {
  std::vector<std::string> codes;
  std::istringstream lines(out);
  // Reads in pairs and drops the index. Output that is empty or ends after an index adds no code,
  // so callers check the size or the exit code first.
  for (std::string index, code; lines >> index >> code;) codes.push_back(code);
  return codes;
}

// Parsing throws when the file cannot be opened or is not JSON, which fails the test that called
// it.
nlohmann::json Shipped() {
  std::ifstream file(SHIPPED);
  return nlohmann::json::parse(file);
}

TEST(LevelCodeTool, CodeNamesEachLevelAndDecodeProvesItAgain) {
  // The indices are deliberately out of order: the codes must come back in the order asked for,
  // not in level order.
  const ToolRun code = Tool({"code", SHIPPED, "0", "62", "23"});
  ASSERT_EQ(code.code, 0) << code.err;
  const std::vector<std::string> codes = Codes(code.out);
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(code.out.substr(0, 2), "0 ");
  // The first character tells the world: E the meadow, F the town, G the shore.
  EXPECT_EQ(codes[0][0], 'E');
  EXPECT_EQ(codes[1][0], 'G');
  EXPECT_EQ(codes[2][0], 'F');

  const ToolRun decode = Tool({"decode", codes[0], codes[1], codes[2]});
  ASSERT_EQ(decode.code, 0) << decode.err;
  const nlohmann::json document = nlohmann::json::parse(decode.out);
  const nlohmann::json shipped = Shipped();
  ASSERT_EQ(document["levels"].size(), 3u);
  // Level and world by position in the request: level 0 is in world 0, level 62 in world 2 and
  // level 23 in world 1, matching the letters E, G and F above.
  const int indices[] = {0, 62, 23};
  const int worlds[] = {0, 2, 1};
  for (std::size_t i = 0; i < 3; ++i) {
    const nlohmann::json& level = document["levels"][i];
    const nlohmann::json& original = shipped["levels"][static_cast<std::size_t>(indices[i])];
    EXPECT_EQ(level["board"], original["board"]);
    EXPECT_EQ(level["moves"], original["moves"]);
    // Only the lengths are compared, because decode solves the board anew and may find a different
    // route with the same number of moves.
    EXPECT_EQ(level["solution"].size(), original["solution"].size());
    EXPECT_EQ(level["world"], worlds[i]);
  }

  // The document written keeps each level's world, so its codes are the ones it came from.
  const std::string path = testing::TempDir() + "decoded.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the tool opens it.
  std::ofstream(path) << decode.out;
  const ToolRun again = Tool({"code", path});
  EXPECT_EQ(Codes(again.out), codes) << again.err;
  const ToolRun check = Tool({"check", path, "--content", PAIRADISE_SOURCE_CONTENT_DIR});
  EXPECT_EQ(check.code, 0) << check.out << check.err;
}

TEST(LevelCodeTool, CodeWithoutIndicesCodesEveryLevel) {
  const ToolRun all = Tool({"code", SHIPPED});
  EXPECT_EQ(all.code, 0) << all.err;
  EXPECT_EQ(Codes(all.out).size(), 63u);
  // With --world 2 the code starts with G, the same letter as level 62 of world 2.
  EXPECT_EQ(Codes(Tool({"code", SHIPPED, "5", "--world", "2"}).out)[0][0], 'G');
}

// The expected exit code is 2 when the arguments or a code cannot be read, and 1 when a code reads
// well but its level cannot be proved winnable.
struct BadCase {
  const char* name;
  std::vector<std::string> args;
  int code;
  std::string err;
};

class LevelCodeToolFault : public testing::TestWithParam<BadCase> {};

// Standard output must stay empty, so a caller that redirects it never gets part of a document.
// The error is compared whole, including its line end.
TEST_P(LevelCodeToolFault, IsOneLineAndNoDocument) {
  const ToolRun run = Tool(GetParam().args);
  EXPECT_EQ(run.code, GetParam().code);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, GetParam().err);
}

// A one-row board: a fruit, a hedgehog, a fruit; whichever fruit moves fights the hedgehog.
std::string Hedgehog() {
  LevelRecord level;
  level.dimx = 3;
  level.dimy = 1;
  // Two entries for each tile, so 3 x 1 tiles need 6.
  level.board = {0x81, 3, 0x89, 7, 0x81, 3};
  return LevelCode::Encode(0, level);
}

// Throws if the tool printed no code, rather than handing an empty one to the cases.
std::string Level62() { return Codes(Tool({"code", SHIPPED, "62"}).out).at(0); }

// SecondDamaged shows that all codes are read before any board is solved: its first code is the
// unwinnable one, which alone ends with 1, yet the run ends with 2 and names code 2. TooHard uses
// a level that the decode test above proves without a limit, so the 100 positions are what stops
// it.
INSTANTIATE_TEST_SUITE_P(
    LevelCodeTool, LevelCodeToolFault,
    testing::Values(
        BadCase{"Damaged", {"decode", "Eabc"}, 2, "pairadise-levels: code 1 (Eabc): the code is too short\n"},
        BadCase{"SecondDamaged", {"decode", Hedgehog(), "E" + Hedgehog()}, 2,
                "pairadise-levels: code 2 (E" + Hedgehog() +
                    "): the code's checksum does not match: a character is wrong, missing or extra\n"},
        BadCase{"Unwinnable", {"decode", Hedgehog()}, 1,
                "pairadise-levels: code 1 (" + Hedgehog() + "): no way to win this board\n"},
        BadCase{"TooHard", {"decode", Level62(), "--max-states", "100"}, 1,
                "pairadise-levels: code 1 (" + Level62() + "): too hard to prove: more than 100 positions or 999 moves\n"},
        BadCase{"NoCode", {"decode"}, 2, "pairadise-levels: decode needs a code\n"},
        BadCase{"NoFile", {"code"}, 2, "pairadise-levels: code needs a level file\n"},
        BadCase{"WorldOutOfRange", {"code", SHIPPED, "0", "--world", "3"}, 2, "pairadise-levels: --world must be 0..2\n"}),
    CaseName<BadCase>);

}  // namespace
