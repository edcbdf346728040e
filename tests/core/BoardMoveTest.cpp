/*
 * Checks a single Move of a board: pieces slide until something stops them, and the board tells
 * each moved piece its target and its start delay. A table row loads a picture, makes one move and
 * compares the return value, the new picture, the calls in order and the two danger flags. Single
 * tests add that piece pointers follow their codes, that a danger is forgotten by the next move,
 * and that a board without a level stays still.
 */
#include <gtest/gtest.h>

#include "core/Board.h"
#include "tests/core/BoardPicture.h"
#include "tests/core/CaseName.h"
#include "tests/core/RecordingListener.h"

namespace {

struct MoveCase {
  const char* name;
  // After the piece comes the floor: ~ is mud, and < > ^ v are arrows. An arrow refuses only a
  // piece entering against its direction; one already standing on it leaves freely.
  std::vector<std::string> before;
  eMove move;
  std::vector<std::string> after;
  // Expected both from Move and from Moving() right after it. Touching a hedgehog is not a move:
  // "a. H." to the right brings a call but stays false.
  bool moved;
  // What the board asked of the pieces, in call order; pieces are named by their start tile.
  std::vector<std::string> calls;
  // True when a fruit ran into mud in this move. A stone sliding over mud or a fruit leaving it
  // keeps this false.
  bool someoneInMud = false;
  // True when a hedgehog stops a fruit, even one that could not move at all; a stone sliding into
  // it brings the call but no fight.
  bool fruitMeetsHedgehog = false;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// The piece nearest the edge it moves towards goes first. Its delay is 0, and each piece directly
// behind a moving one starts 5 later; a gap or a new line begins at 0 again. In "a. b. c. d. o.
// .." moving right, o gets 0, d 5, c 10, b 15 and a 20, while in "a. .. b. .." both get 0. A
// piece's mud or hedgehog call comes before its dest and moving calls.
const MoveCase MOVE_CASES[] = {
    {"a gap resets the line's delay", {"a. .. b. .."}, eMove::RIGHT, {".. .. a. b."}, true,
     {"dest 2,0 3,0", "moving 2,0 true 0", "dest 0,0 2,0", "moving 0,0 true 0"}},
    {"a piece behind a moving one starts later", {"a. b. .. .."}, eMove::RIGHT, {".. .. a. b."}, true,
     {"dest 1,0 3,0", "moving 1,0 true 0", "dest 0,0 2,0", "moving 0,0 true 5"}},
    {"five pieces in a line", {"a. b. c. d. o. .."}, eMove::RIGHT, {".. a. b. c. d. o."}, true,
     {"dest 4,0 5,0", "moving 4,0 true 0", "dest 3,0 4,0", "moving 3,0 true 5", "dest 2,0 3,0",
      "moving 2,0 true 10", "dest 1,0 2,0", "moving 1,0 true 15", "dest 0,0 1,0", "moving 0,0 true 20"}},
    {"a fruit stops in the first mud it enters", {"a. .. .~ .."}, eMove::RIGHT, {".. .. a~ .."}, true,
     {"mud 0,0", "dest 0,0 2,0", "moving 0,0 true 0"}, true},
    {"a stone slides over mud", {"o. .. .~ .."}, eMove::RIGHT, {".. .. .~ o."}, true,
     {"dest 0,0 3,0", "moving 0,0 true 0"}},
    {"a fruit leaving mud is not caught by it", {"a~ .. .."}, eMove::RIGHT, {".~ .. a."}, true,
     {"dest 0,0 2,0", "moving 0,0 true 0"}},
    {"an arrow refuses the direction it points against", {"a. .< .."}, eMove::RIGHT, {"a. .< .."}, false, {}},
    {"an arrow lets pieces in from its other sides", {".. .< a."}, eMove::LEFT, {"a. .< .."}, true,
     {"dest 2,0 0,0", "moving 2,0 true 0"}},
    {"a piece on an arrow leaves in any direction", {".. a<"}, eMove::LEFT, {"a. .<"}, true,
     {"dest 1,0 0,0", "moving 1,0 true 0"}},
    {"up arrow refuses a piece moving down", {"a.", ".^", ".."}, eMove::DOWN, {"a.", ".^", ".."}, false, {}},
    {"up arrow takes a piece moving up", {"..", ".^", "a."}, eMove::UP, {"a.", ".^", ".."}, true,
     {"dest 0,2 0,0", "moving 0,2 true 0"}},
    {"right arrow refuses a piece moving left", {".> a."}, eMove::LEFT, {".> a."}, false, {}},
    {"down arrow refuses a piece moving up", {".v", "a."}, eMove::UP, {".v", "a."}, false, {}},
    {"left: pieces behind the front one start later", {".. a. b. o."}, eMove::LEFT, {"a. b. o. .."}, true,
     {"dest 1,0 0,0", "moving 1,0 true 0", "dest 2,0 1,0", "moving 2,0 true 5", "dest 3,0 2,0",
      "moving 3,0 true 10"}},
    {"a fruit sinking into mud beside a hedgehog does not fight it", {"a. .~ H."}, eMove::RIGHT,
     {".. a~ H."}, true, {"mud 0,0", "dest 0,0 1,0", "moving 0,0 true 0"}, true, false},
    {"a fruit standing on mud beside a hedgehog fights it", {"a~ H."}, eMove::RIGHT, {"a~ H."}, false,
     {"hedgehog 0,0 1,0"}, false, true},
    {"a fruit touching a hedgehog is marked without moving", {"a. H."}, eMove::RIGHT, {"a. H."}, false,
     {"hedgehog 0,0 1,0"}, false, true},
    {"a stone touching a hedgehog is not marked", {"o. H."}, eMove::RIGHT, {"o. H."}, false, {}},
    {"a stone sliding into a hedgehog is marked, without a fight", {"o. .. H."}, eMove::RIGHT,
     {".. o. H."}, true, {"hedgehog 0,0 2,0", "dest 0,0 1,0", "moving 0,0 true 0"}},
    {"a fruit sliding into a hedgehog", {".. a.", ".. ..", ".. H."}, eMove::DOWN, {".. ..", ".. a.", ".. H."},
     true, {"hedgehog 1,0 1,2", "dest 1,0 1,1", "moving 1,0 true 0"}, false, true},
    {"nothing can move", {"#. a."}, eMove::RIGHT, {"#. a."}, false, {}},
    {"walls, hedgehogs and anteaters never move", {"#. .. H. .. R. .."}, eMove::RIGHT,
     {"#. .. H. .. R. .."}, false, {}},
    {"up on a board of height one", {"a. .."}, eMove::UP, {"a. .."}, false, {}},
    {"right on a board of width one", {"a.", ".."}, eMove::RIGHT, {"a.", ".."}, false, {}},
    {"no move", {"a. .."}, eMove::NO_MOVE, {"a. .."}, false, {}},
    {"pieces pack down a column", {"a.", "..", "b.", ".."}, eMove::DOWN, {"..", "..", "a.", "b."}, true,
     {"dest 0,2 0,3", "moving 0,2 true 0", "dest 0,0 0,2", "moving 0,0 true 0"}},
    {"up moves the top piece first", {"..", "a.", "b."}, eMove::UP, {"a.", "b.", ".."}, true,
     {"dest 0,1 0,0", "moving 0,1 true 0", "dest 0,2 0,1", "moving 0,2 true 5"}},
    {"each row starts its own wave, the top row first", {"a. b. .. .. .. .. .. ..", "c. .. .. .. .. .. .. d."},
     eMove::RIGHT, {".. .. .. .. .. .. a. b.", ".. .. .. .. .. .. c. d."}, true,
     {"dest 1,0 7,0", "moving 1,0 true 0", "dest 0,0 6,0", "moving 0,0 true 5", "dest 0,1 6,1",
      "moving 0,1 true 0"}},
    {"each column starts its own wave, the left one first", {"a. b.", "c. ..", ".. .."}, eMove::DOWN,
     {".. ..", "a. ..", "c. b."}, true,
     {"dest 0,1 0,2", "moving 0,1 true 0", "dest 0,0 0,1", "moving 0,0 true 5", "dest 1,0 1,2",
      "moving 1,0 true 0"}},
    {"a row's last piece does not delay the next row's first", {".. .. .. .. .. .. .. a.", ".. b. .. .. .. .. .. .."},
     eMove::LEFT, {"a. .. .. .. .. .. .. ..", "b. .. .. .. .. .. .. .."}, true,
     {"dest 7,0 0,0", "moving 7,0 true 0", "dest 1,1 0,1", "moving 1,1 true 0"}},
};

class BoardMove : public testing::TestWithParam<MoveCase> {};

TEST_P(BoardMove, MovesCodesAndTellsThePieces) {
  const MoveCase& c = GetParam();
  RecordingListener listener;
  Board board(listener);
  listener.board = &board;
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level(c.before), 0));
  EXPECT_EQ(board.Move(c.move), c.moved);
  EXPECT_EQ(board.Moving(), c.moved);
  EXPECT_EQ(BoardPicture::Draw(board), c.after);
  EXPECT_EQ(listener.calls, c.calls);
  EXPECT_EQ(board.SomeoneInMud(), c.someoneInMud);
  EXPECT_EQ(board.FruitMeetsHedgehog(), c.fruitMeetsHedgehog);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardMove, testing::ValuesIn(MOVE_CASES), CaseName<MoveCase>);

// Here b is already at the edge, so a slides from column 0 to 1 and stops beside it. A tile holds
// its code and its piece separately, so Move must carry both: the same pointer has to appear at
// column 1 and be gone from column 0.
TEST(BoardMoveRefs, PieceReferencesTravelWithTheirCodes) {
  RecordingListener listener;
  Board board(listener);
  listener.board = &board;
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level({"a. .. b."}), 0));
  DynamicItem* fruit = board.At(0, 0).item;
  ASSERT_NE(fruit, nullptr);
  ASSERT_TRUE(board.Move(eMove::RIGHT));
  EXPECT_EQ(board.At(0, 0).item, nullptr);
  EXPECT_EQ(board.At(1, 0).item, fruit);
}

// The first move takes the fruit into the mud at column 1, the second takes it out to column 0.
// The flag speaks of the latest move alone, so each Move has to begin it afresh.
TEST(BoardMoveRefs, DangersAreForgottenByTheNextMove) {
  RecordingListener listener;
  Board board(listener);
  listener.board = &board;
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level({"a. .~ .."}), 0));
  ASSERT_TRUE(board.Move(eMove::RIGHT));
  EXPECT_TRUE(board.SomeoneInMud());
  board.Move(eMove::LEFT);
  EXPECT_FALSE(board.SomeoneInMud());
}

// LoadLevel is left out on purpose: with no tiles, each direction from 0 to MOVE_DIRECTIONS - 1
// must return false and leave the listener uncalled.
TEST(BoardMoveUnloaded, ABoardWithoutALevelMovesNothing) {
  RecordingListener listener;
  Board board(listener);
  for (int direction = 0; direction < MOVE_DIRECTIONS; ++direction) {
    EXPECT_FALSE(board.Move(static_cast<eMove>(direction)));
  }
  EXPECT_FALSE(board.Moving());
  EXPECT_TRUE(listener.calls.empty());
}

}  // namespace
