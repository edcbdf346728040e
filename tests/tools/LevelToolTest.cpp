/*
 * Drives the level tool's commands in the test's own process and pins their exit codes and texts,
 * which scripts could depend on. Most tests read small fixture documents from LEVELS, while the
 * decoration and generate tests write their own documents under the temp directory. Each call to
 * Tool starts with fresh streams, so output of one run cannot leak into the next. Across the
 * tests, exit code 0 means done, 1 means a level was readable but failed, and 2 means bad input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/tools/ToolRun.h"

namespace {

const std::string LEVELS = PAIRADISE_FIXTURES_DIR "/levels/";

// Splits on line ends without keeping them. A final line end adds no empty entry, so back() is the
// last line the tool printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Solution numbers are directions, 0..3 for R, U, L, D, so 1,2,3,0 is up, left, down, right. The
// play test enters the same four moves as ULDR.
TEST(LevelTool, SolvePrintsOneExactLinePerLevel) {
  const ToolRun all = Tool({"solve", LEVELS + "small.json"});
  EXPECT_EQ(all.code, 0) << all.err;
  EXPECT_EQ(Lines(all.out), (std::vector<std::string>{
                                "0 moves=1 solution=0 states=1",
                                "1 moves=4 solution=1,2,3,0 states=9",
                                "2 moves=3 solution=0,1,2 states=7",
                                "3 moves=2 solution=3,0 states=2",
                            }));
  // Levels come out in the order the indices were given, 3 before 0, not in file order.
  EXPECT_EQ(Tool({"solve", LEVELS + "small.json", "3", "0"}).out,
            "3 moves=2 solution=3,0 states=2\n0 moves=1 solution=0 states=1\n");
  // Naming an index keeps the other records out of it: level 3 is solved although record 2 of this
  // file is invalid. Without an index the same file is refused, as the bad input cases show.
  EXPECT_EQ(Tool({"solve", LEVELS + "faulty.json", "3"}).out, "3 unsolvable states=1\n");
  // Level 1 needs 9 states, so a limit of 5 stops the search early. Giving up is worded
  // differently from unsolvable because nothing was proven.
  EXPECT_EQ(Tool({"solve", LEVELS + "small.json", "1", "--max-states", "5"}).out, "1 gave-up states=5\n");
}

TEST(LevelTool, CheckPassesGoodDataAndNamesEveryFault) {
  const ToolRun good = Tool({"check", LEVELS + "small.json", "--expect", "4"});
  EXPECT_EQ(good.code, 0);
  EXPECT_EQ(Lines(good.out).back(), "levels: 4 ok, 0 failing");

  // A count that differs from --expect is a failed check, code 1, and not bad input, even though
  // the four levels themselves are good.
  const ToolRun count = Tool({"check", LEVELS + "small.json", "--expect", "63"});
  EXPECT_EQ(count.code, 1);

  // A level that parses but states the wrong number of moves is reported on out alone, so err
  // stays empty.
  const ToolRun wrong = Tool({"check", LEVELS + "wrong-moves.json"});
  EXPECT_EQ(wrong.code, 1);
  EXPECT_TRUE(wrong.err.empty());

  // One unreadable record raises the exit code to 2, but the check still goes through the other
  // records. Only the unreadable one is repeated on err, while out lists all four and the totals.
  const ToolRun bad = Tool({"check", LEVELS + "faulty.json"});
  EXPECT_EQ(bad.code, 2) << "an invalid record is bad input";
  EXPECT_EQ(bad.err, "pairadise-levels: level 2: member \"dimx\" is 9, must be 1..8\n");
  EXPECT_EQ(Lines(bad.out), (std::vector<std::string>{
                                "0 FAIL \"moves\" is 2 but the minimum is 1 (R); solution wins after 1 of its 2 moves",
                                "1 FAIL \"solution\" has 3 moves, \"moves\" is 4; solution does not win",
                                "2 FAIL level 2: member \"dimx\" is 9, must be 1..8",
                                "3 FAIL unsolvable; solution does not win",
                                "levels: 0 ok, 4 failing",
                            }));
}

// The heading counts worlds from 0 but levels within a world from 1, so index 2 is world 0, level
// 3. Each tile is two letters, the piece and then its floor: "a." at column 0, row 0 is a fruit on
// plain floor.
TEST(LevelTool, ShowDrawsTheBoardWithALegend) {
  const ToolRun show = Tool({"show", LEVELS + "small.json", "2"});
  EXPECT_EQ(show.code, 0) << show.err;
  const auto lines = Lines(show.out);
  // An ASSERT, because the lines below index up to lines[5] and would read past the end of a
  // shorter output.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "level 2 (world 0, level 3): 4 x 3, firsttile 0x11, moves 3, solution RUL");
  EXPECT_EQ(lines[1], "     0  1  2  3");
  EXPECT_EQ(lines[2], "  0  a. .v .< ..");
  EXPECT_EQ(lines[3], "  1  H. .. .. ..");
  EXPECT_EQ(lines[4], "  2  .. a. .. ..");
  EXPECT_EQ(lines[5], "has: arrows hedgehogs");
  EXPECT_NE(show.out.find("pieces:"), std::string::npos);
}

// Moves may be one word such as ULDR, separate words, lower case letters or digits, and each form
// is used once here.
TEST(LevelTool, PlayTellsHowEachMoveEnds) {
  const ToolRun won = Tool({"play", LEVELS + "small.json", "1", "ULDR"});
  EXPECT_EQ(won.code, 0) << won.err;
  EXPECT_EQ(Lines(won.out).back(), "won in 4 moves (minimum 4, 3 stars)");

  // The number in the loss message is not the position of the move typed. This first move is
  // reported as move 0, while the first move of the mud case below is reported as move 1. The "r"
  // is left over and counted as the one move not played.
  const ToolRun lost = Tool({"play", LEVELS + "small.json", "2", "d", "r"});
  EXPECT_NE(lost.out.find("lost: a fruit ran into a hedgehog on move 0"), std::string::npos) << lost.out;
  EXPECT_NE(lost.out.find("the remaining 1 moves were not played"), std::string::npos);

  const ToolRun mud = Tool({"play", LEVELS + "small.json", "1", "3"});
  EXPECT_NE(mud.out.find("lost: a fruit sank into mud on move 1"), std::string::npos) << mud.out;

  // Two moves are given but the last line says 1, because a move that shifts nothing is not
  // counted.
  const ToolRun idle = Tool({"play", LEVELS + "small.json", "1", "U", "U"});
  EXPECT_NE(idle.out.find("nothing moves"), std::string::npos);
  EXPECT_EQ(Lines(idle.out).back(), "not won yet after 1 moves");

  const ToolRun caught = Tool({"play", LEVELS + "small.json", "3", "R"});
  EXPECT_NE(caught.out.find("lost: an anteater caught a fruit"), std::string::npos) << caught.out;
}

TEST(LevelTool, BadInputIsOneLineAndExitCodeTwo) {
  // The cases cover the stages where input can fail: the command word, the file, the document, the
  // index, the option and its value. "--fruits 3" parses as a number and is refused afterwards as
  // a constraint no level can meet, and "extra" is refused because it is left over once the
  // options are taken.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"fly"},
      {"solve"},
      {"solve", LEVELS + "missing.json"},
      {"solve", LEVELS + "not-json.json"},
      {"solve", LEVELS + "small.json", "4"},
      {"solve", LEVELS + "small.json", "-1"},
      {"solve", LEVELS + "small.json", "one"},
      {"solve", LEVELS + "faulty.json", "2"},
      {"solve", LEVELS + "faulty.json"},
      {"solve", LEVELS + "small.json", "--max-states", "0"},
      {"solve", LEVELS + "small.json", "--max-states"},
      {"solve", LEVELS + "small.json", "--fast"},
      {"check", LEVELS + "not-json.json"},
      {"check"},
      {"show", LEVELS + "small.json"},
      {"show", LEVELS + "small.json", "99"},
      {"play", LEVELS + "small.json", "0"},
      {"play", LEVELS + "small.json", "0", "X"},
      {"check", LEVELS + "no-levels.json"},
      {"solve", LEVELS + "no-levels.json"},
      {"show", LEVELS + "no-levels.json", "0"},
      {"play", LEVELS + "no-levels.json", "0", "R"},
      {"generate", "--width", "9"},
      {"generate", "--fruits", "3"},
      {"generate", "--seed", "x"},
      {"generate", "extra"},
  };
  for (const auto& args : cases) {
    std::string joined;
    // The joined words name the failing case in the messages, since the loop would otherwise not
    // tell which one it was.
    for (const auto& arg : args) joined += arg + " ";
    const ToolRun run = Tool(args);
    EXPECT_EQ(run.code, 2) << joined;
    ASSERT_FALSE(run.err.empty()) << joined;
    // rfind from position 0 is a test for the prefix. The whole text is not compared because the
    // run without a command prints the usage after its error line.
    EXPECT_EQ(run.err.rfind("pairadise-levels: ", 0), 0u) << joined;
  }
}

// solve, show and play used to accept what only check refused: a bottom code of 6, a
// direction of 4, negative moves.
TEST(LevelTool, EveryCommandRefusesRecordsBeyondTheRules) {
  const std::string file = LEVELS + "beyond-the-rules.json";
  // The position in this array is the index of the record that causes the error, so the loop can
  // use one number for both.
  const std::string errors[] = {
      "pairadise-levels: level 0: tile (0,0) has bottom code 6, must be 0..5\n",
      "pairadise-levels: level 1: member \"solution\" element 0 is 4, not a direction 0..3\n",
      "pairadise-levels: level 2: member \"moves\" is -1, must be 0..999\n",
  };
  for (int index = 0; index < 3; ++index) {
    const std::string i = std::to_string(index);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"solve", file, i}, {"show", file, i}, {"play", file, i, "R"}}) {
      const ToolRun run = Tool(args);
      EXPECT_EQ(run.code, 2) << args[0] << " " << i;
      EXPECT_EQ(run.err, errors[index]) << args[0];
      // The refusal has to come before any drawing or solving is printed, so a caller never
      // receives half a result.
      EXPECT_TRUE(run.out.empty()) << args[0];
    }
  }
  // Where the other commands stop at the record they were asked for, check carries on and reports
  // the three errors in file order.
  const ToolRun check = Tool({"check", file});
  EXPECT_EQ(check.code, 2);
  EXPECT_EQ(check.err, errors[0] + errors[1] + errors[2]);
}

// solve, show and play used to take a fruit's top code without its piece, which check refused.
TEST(LevelTool, EveryCommandRefusesAPieceThatDisagreesWithItsTopCode) {
  const std::string file = LEVELS + "piece-mismatch.json";
  const std::string refusal = "pairadise-levels: level 0: tile (2,0) has top code 3 but item code 0\n";
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"check", file}, {"solve", file}, {"solve", file, "0"}, {"show", file, "0"}, {"play", file, "0", "R"}}) {
    const ToolRun run = Tool(args);
    // Code 1 and not 2: the record is readable, but its piece and top code contradict each other.
    // The argument count in the message tells the two solve runs apart.
    EXPECT_EQ(run.code, 1) << args[0] << " " << args.size();
    EXPECT_EQ(run.err, refusal) << args[0] << " " << args.size();
  }
  // The out line starts with the index and FAIL, so it carries the bare mismatch without the
  // "level 0: " that the err line puts in front.
  EXPECT_EQ(Tool({"check", file}).out, "0 FAIL tile (2,0) has top code 3 but item code 0\nlevels: 0 ok, 1 failing\n");
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"solve", file}, {"show", file, "0"}, {"play", file, "0", "R"}}) {
    // check is not in this list because it writes its FAIL line and totals to out even for a
    // refused record.
    EXPECT_TRUE(Tool(args).out.empty()) << args[0];
  }
}

// check used to pass decorations naming templates the level's world does not have.
TEST(LevelTool, CheckFindsDecorationsWithoutTheirWorldTemplate) {
  namespace fs = std::filesystem;
  // The layout matters: with the document in content/levels, the first run finds the templates in
  // content/prefabs without being given --content.
  const fs::path content = fs::path(testing::TempDir()) / "pairadise-decorations" / "content";
  // Clears what an aborted earlier run may have left, since a stray template file could make the
  // check pass.
  fs::remove_all(content.parent_path());
  fs::create_directories(content / "levels");
  fs::create_directories(content / "prefabs");
  std::ofstream(content / "prefabs" / "World0 Item 3.json") << "{}";
  // Template 4 exists, but for world 1. A check that ignored the world would wrongly accept it for
  // level 0, which belongs to world 0.
  std::ofstream(content / "prefabs" / "World1 Item 4.json") << "{}";
  // Decorations are triples whose last number is the template. The free items are therefore
  // 10,10,3 and 20,20,4, and the second one, decoration 1, asks for the absent template 4.
  const std::string record =
      R"({"dimx":3,"dimy":1,"firsttile":17,"board":[129,3,128,0,129,3],"moves":1,"solution":[0],)"
      R"("bottomitems":[640,368,3],"freeitems":[10,10,3,20,20,4]})";
  const std::string file = (content / "levels" / "levels.json").string();
  // The stream is a temporary, so it is closed and written out at the end of this statement,
  // before the tool opens the file.
  std::ofstream(file) << R"({"levels":[)" << record << "]}";

  const ToolRun run = Tool({"check", file});
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_EQ(Lines(run.out).front(),
            "0 FAIL \"freeitems\" decoration 1 names template 4, but world 0 has no \"World0 Item 4\"");

  // Elsewhere the templates are named by --content; without them decorations cannot be checked.
  const std::string outside = testing::TempDir() + "decorated.json";
  // Overwriting is needed because this copy lies outside the removed directory and may still be
  // there from an earlier run.
  fs::copy_file(file, outside, fs::copy_options::overwrite_existing);
  EXPECT_EQ(Tool({"check", outside, "--content", content.string()}).out, run.out);
  const ToolRun unchecked = Tool({"check", outside});
  EXPECT_EQ(unchecked.code, 2);
  EXPECT_NE(unchecked.err.find("give --content DIR"), std::string::npos) << unchecked.err;
  fs::remove_all(content.parent_path());
}

// The same seed and constraints must give identical text, and the printed records must pass check
// when wrapped in a document.
TEST(LevelTool, GenerateIsRepeatableAndItsRecordsCheck) {
  const std::vector<std::string> args = {"generate", "--width", "4", "--height", "3", "--fruits", "2,2",
                                         "--walls", "1-2", "--min-moves", "3", "--count", "2", "--seed", "11"};
  const ToolRun first = Tool(args);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(Tool(args).out, first.out);
  std::vector<std::string> records;
  for (const std::string& line : Lines(first.out)) {
    // Records share the output with the legend, headings and drawings. They are recognised by
    // their opening member, so a change in the order of the JSON members would break this.
    if (line.rfind("{\"dimx\"", 0) == 0) records.push_back(line);
  }
  // Stops here if a record is missing, because records[0] and records[1] are used below.
  ASSERT_EQ(records.size(), 2u) << first.out;
  EXPECT_NE(first.out.find("candidate 1 (seed 11"), std::string::npos);

  const std::string path = testing::TempDir() + "generated.json";
  {
    // The inner block closes the file before check reads it; otherwise the text could still sit in
    // the stream's buffer.
    std::ofstream file(path);
    file << "{\"levels\":[" << records[0] << "," << records[1] << "]}";
  }
  const ToolRun check = Tool({"check", path});
  EXPECT_EQ(check.code, 0) << check.out;
}

// Two fruits on two tiles leave no room for a puzzle of five moves, so 50 tries find nothing. That
// is a result and not an error: exit code 0, with the shortfall told on err.
TEST(LevelTool, GenerateSaysWhenItFoundTooFew) {
  const ToolRun run = Tool({"generate", "--width", "2", "--height", "1", "--fruits", "2", "--walls", "0",
                        "--min-moves", "5", "--count", "1", "--tries", "50"});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.err.find("found 0 of 1 candidates"), std::string::npos) << run.err;
}

// Help that was asked for goes to out with code 0, unlike the usage after a missing command, which
// goes to err with code 2.
TEST(LevelTool, HelpGoesToStdout) {
  const ToolRun help = Tool({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: pairadise-levels"), std::string::npos);
}

}  // namespace
