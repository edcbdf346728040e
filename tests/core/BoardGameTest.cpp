// The board as the game drives it: a level is loaded, then moves alternate with the pairing
// check, all on one board that talks to the scene. Each step lists what the scene was asked
// to do during that step alone, in call order; pieces are named by the tile they started on.
#include <gtest/gtest.h>

#include "core/Board.h"
#include "tests/core/BoardPicture.h"
#include "tests/core/CaseName.h"
#include "tests/core/RecordingListener.h"

namespace {

// Picks the Board call a step makes: Move, Match or LoadLevel.
enum class Action { MOVE, MATCH, LOAD };

// One call on the board and what must be true right after it. The helpers below fill the fields
// that their action doesn't use with neutral values.
struct Step {
  Action action;
  eMove move = eMove::NO_MOVE;
  // What Move or Match returned (LOAD: that the level loaded).
  bool result = false;
  // The whole board as BoardPicture draws it, one string for each row; compared after every step,
  // loads included.
  std::vector<std::string> after;
  // Must match exactly and in order. An empty list means the scene was asked nothing, except for
  // LOAD, where it is not compared.
  std::vector<std::string> calls;
  std::vector<std::string> level;  // LOAD only
};

// The steps build on each other: each starts from the board the one before it left.
struct GameCase {
  const char* name;
  std::vector<std::string> level;
  std::vector<Step> steps;
};

// Lets gtest print the case's name in a failure.
void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

Step MoveStep(eMove move, bool moved, std::vector<std::string> after, std::vector<std::string> calls) {
  return {Action::MOVE, move, moved, std::move(after), std::move(calls), {}};
}

// The flag says that no fruit is left, not that something paired: a match that clears one pair and
// leaves a third fruit returns false, and one on an already empty board returns true.
Step MatchStep(bool allGone, std::vector<std::string> after, std::vector<std::string> calls) {
  return {Action::MATCH, eMove::NO_MOVE, allGone, std::move(after), std::move(calls), {}};
}

// The level is both the input and the expected picture, so loading must not move or pair anything
// by itself. It is taken by value and copied because both fields need it.
Step LoadStep(std::vector<std::string> level) {
  return {Action::LOAD, eMove::NO_MOVE, true, level, {}, level};
}

// A heart appears midway between the two tiles. In the first case the columns of a board three
// wide have their centres at -0.94, 0 and 0.94, so fruits on columns 1 and 2 give 0.470. The fades
// still say 0,0 and 2,0, where the pieces started. In a move, the piece nearest the edge it moves
// towards is sent first: in the left move of three in a row, 2,0 goes before 4,0.
const GameCase GAME_CASES[] = {
    {"a move brings a fruit to its kind, right after loading",
     {"a. .. a."},
     {MoveStep(eMove::RIGHT, true, {".. a. a."}, {"dest 0,0 1,0", "moving 0,0 true 0"}),
      MatchStep(true, {".. .. .."}, {"heart 0.470 -0.280", "matching", "fade 0,0", "fade 2,0", "sound pair"})}},
    {"a move brings a fruit to its kind after a match found nothing",
     {"a. .. a."},
     {MatchStep(false, {"a. .. a."}, {}),
      MoveStep(eMove::RIGHT, true, {".. a. a."}, {"dest 0,0 1,0", "moving 0,0 true 0"}),
      MatchStep(true, {".. .. .."}, {"heart 0.470 -0.280", "matching", "fade 0,0", "fade 2,0", "sound pair"})}},
    {"a move that forms no pair, then one that does",
     {"a. .. .. b.", ".. .. a. .."},
     {MatchStep(false, {"a. .. .. b.", ".. .. a. .."}, {}),
      MoveStep(eMove::RIGHT, true, {".. .. a. b.", ".. .. .. a."},
               {"dest 0,0 2,0", "moving 0,0 true 0", "dest 2,1 3,1", "moving 2,1 true 0"}),
      MatchStep(false, {".. .. a. b.", ".. .. .. a."}, {}),
      MoveStep(eMove::DOWN, true, {".. .. .. b.", ".. .. a. a."}, {"dest 0,0 2,1", "moving 0,0 true 0"}),
      MatchStep(false, {".. .. .. b.", ".. .. .. .."},
                {"heart 0.940 -0.750", "matching", "fade 0,0", "fade 2,1", "sound pair"})}},
    {"a move makes three in a row: the left two pair",
     {"a. .. a. .. a."},
     {MatchStep(false, {"a. .. a. .. a."}, {}),
      MoveStep(eMove::LEFT, true, {"a. a. a. .. .."},
               {"dest 2,0 1,0", "moving 2,0 true 0", "dest 4,0 2,0", "moving 4,0 true 0"}),
      MatchStep(false, {".. .. a. .. .."}, {"heart -1.410 -0.280", "matching", "fade 0,0", "fade 2,0", "sound pair"}),
      MatchStep(false, {".. .. a. .. .."}, {})}},
    {"a move makes an L: right comes before down",
     {"a. .. a. ..", ".. .. .. a."},
     {MatchStep(false, {"a. .. a. ..", ".. .. .. a."}, {}),
      MoveStep(eMove::LEFT, true, {"a. a. .. ..", "a. .. .. .."},
               {"dest 2,0 1,0", "moving 2,0 true 0", "dest 3,1 0,1", "moving 3,1 true 0"}),
      MatchStep(false, {".. .. .. ..", "a. .. .. .."},
                {"heart -0.940 0.190", "matching", "fade 0,0", "fade 2,0", "sound pair"})}},
    {"two pairs formed by one move report the double match after both",
     {"a. .. a.", "b. .. b."},
     {MatchStep(false, {"a. .. a.", "b. .. b."}, {}),
      MoveStep(eMove::LEFT, true, {"a. a. ..", "b. b. .."},
               {"dest 2,0 1,0", "moving 2,0 true 0", "dest 2,1 1,1", "moving 2,1 true 0"}),
      MatchStep(true, {".. .. ..", ".. .. .."},
                {"heart -0.470 0.190", "matching", "fade 0,0", "fade 2,0", "sound pair", "heart -0.470 -0.750",
                 "matching", "fade 0,1", "fade 2,1", "sound pair", "achievement 3"})}},
    {"a second match in a row pairs nothing more",
     {"a. a. b."},
     {MatchStep(false, {".. .. b."}, {"heart -0.470 -0.280", "matching", "fade 0,0", "fade 1,0", "sound pair"}),
      MatchStep(false, {".. .. b."}, {})}},
    {"a second match on an emptied board still reports the win",
     {"a. a."},
     {MatchStep(true, {".. .."}, {"heart 0.000 -0.280", "matching", "fade 0,0", "fade 1,0", "sound pair"}),
      MatchStep(true, {".. .."}, {})}},
    {"after the last pair a stone's move leaves the level won",
     {"a. .. o.", "a. .. .."},
     {MatchStep(true, {".. .. o.", ".. .. .."}, {"heart -0.940 -0.280", "matching", "fade 0,0", "fade 0,1",
                                                    "sound pair"}),
      MoveStep(eMove::LEFT, true, {"o. .. ..", ".. .. .."}, {"dest 2,0 0,0", "moving 2,0 true 0"}),
      MatchStep(true, {"o. .. ..", ".. .. .."}, {})}},
    {"a level loaded after a match pairs its own neighbours",
     {"a. .. b."},
     {MatchStep(false, {"a. .. b."}, {}),
      LoadStep({"a. a. ..", ".. .. b."}),
      MoveStep(eMove::LEFT, true, {"a. a. ..", "b. .. .."}, {"dest 2,1 0,1", "moving 2,1 true 0"}),
      MatchStep(false, {".. .. ..", "b. .. .."},
                {"heart -0.470 0.190", "matching", "fade 0,0", "fade 1,0", "sound pair"})}},
};

class BoardGame : public testing::TestWithParam<GameCase> {};

TEST_P(BoardGame, MovesAndPairsStepByStep) {
  const GameCase& c = GetParam();
  RecordingListener listener;
  Board board(listener);
  // The board needs its listener to be built, so the pointer back can only be set afterwards.
  listener.board = &board;
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level(c.level), 0));
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    // Drops the calls of the step before, so that each list holds one step alone.
    listener.calls.clear();
    switch (step.action) {
      case Action::MOVE:
        EXPECT_EQ(board.Move(step.move), step.result);
        break;
      case Action::MATCH:
        EXPECT_EQ(board.Match(), step.result);
        break;
      case Action::LOAD:
        // Pieces are named by their starting tile, so those of the old level must go before the
        // new ones are recorded; otherwise two pieces could claim the same name.
        listener.pieces.clear();
        // The later steps make no sense on the wrong level, so a refused load ends the case, while
        // a wrong result from Move or Match lets it go on.
        ASSERT_TRUE(board.LoadLevel(BoardPicture::Level(step.level), 0));
        break;
    }
    EXPECT_EQ(BoardPicture::Draw(board), step.after);
    // What a load asks of the scene is left to the loading tests; only its picture is compared.
    if (step.action != Action::LOAD) {
      EXPECT_EQ(listener.calls, step.calls);
    }
  }
}

// CaseName turns each case into a test name. gtest needs these to be unique, so no two cases may
// share a name.
INSTANTIATE_TEST_SUITE_P(Cases, BoardGame, testing::ValuesIn(GAME_CASES), CaseName<GameCase>);

}  // namespace
