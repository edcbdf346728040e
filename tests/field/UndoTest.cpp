// Taking moves back on small drawn boards through the real pieces: the board's codes, the
// pieces on their tiles and the move count come back as they were before the move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/MoveHistory.h"
#include "tests/core/BoardPicture.h"
#include "tests/field/FieldStage.h"

namespace {

using namespace FieldTest;

// What the player sees of a position: each tile's code, and the type and place of the piece
// drawn there.
struct Piece {
  // The board's code is kept next to the piece, so a restored board with the wrong piece on it, or
  // the other way round, is noticed.
  int top;
  // -1 when the tile is empty, which the test also uses to count the pieces.
  int type;
  float x;
  float y;
  // Compares the places exactly, so a piece that is back only approximately does not count as
  // restored.
  bool operator==(const Piece&) const = default;
};

// Found by the test library through the argument's type. Without it a failed comparison would list
// the raw bytes.
void PrintTo(const Piece& p, std::ostream* os) {
  *os << "top " << p.top << " type " << p.type << " at (" << p.x << ", " << p.y << ")";
}

// Goes row by row with one entry for every tile, the empty ones included, so two looks at the same
// board compare tile by tile. Pieces are reached through their tiles: one that stands on no tile
// is not seen here.
std::vector<Piece> Look(const GameField& field) {
  std::vector<Piece> look;
  const Board& board = field.Board();
  for (int r = 0; r < board.Height(); ++r) {
    for (int c = 0; c < board.Width(); ++c) {
      const Tile& tile = board.At(c, r);
      const DynamicItem* piece = tile.item;
      // An empty tile gets the zero position, so that two empty tiles are equal.
      const Engine::Vec3 at = piece != nullptr ? piece->Object().LocalPosition() : Engine::Vec3{};
      look.push_back({tile.top, piece != nullptr ? piece->Id() : -1, at.x, at.y});
    }
  }
  return look;
}

struct UndoCase {
  const char* name;
  std::vector<std::string> picture;
  std::vector<eMove> moves;
  // May be more than the moves played. The undos beyond them must be refused.
  int undos;
  int movesAfter;  // the move count after the undos
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

const UndoCase UNDO_CASES[] = {
    {"after a pair the fruits come back", {"a. .. a.", "b. #. .."}, {eMove::LEFT}, 1, 0},
    {"after a stone came to rest on mud", {"o. .~ #.", "a. .. b."}, {eMove::RIGHT}, 1, 0},
    {"after a stone flinched at a hedgehog", {"o. .. H.", "a. #. b."}, {eMove::RIGHT}, 1, 0},
    {"at the start nothing happens", {"a. .. b."}, {}, 1, 0},
    {"twice goes back two moves", {"a. .. ..", ".. .. b."}, {eMove::RIGHT, eMove::LEFT, eMove::RIGHT}, 2, 1},
    {"more undos than moves stop at the start", {"a. .. ..", ".. .. b."}, {eMove::RIGHT, eMove::LEFT}, 3, 0},
};

class UndoCases : public FieldFixture, public testing::WithParamInterface<UndoCase> {};

TEST_P(UndoCases, RestoresTheBoardThePiecesAndTheMoveCount) {
  const UndoCase& c = GetParam();
  MoveHistory history;
  Load(BoardPicture::Level(c.picture));
  // Set after loading and before the first move, so that every move of the case is recorded.
  Field().SetHistory(&history);
  // Entry 0 is the start and entry n the position after n moves.
  std::vector<std::vector<Piece>> looks{Look(Field())};
  for (const eMove move : c.moves) {
    Play(move);
    // A look during a slide would hold places between tiles, and an undo is refused while pieces
    // travel.
    ASSERT_EQ(Field().State(), eFieldState::IDLE);
    looks.push_back(Look(Field()));
  }
  ASSERT_EQ(stage->levelStats.Moves(), static_cast<int>(c.moves.size()));
  // Three undos after two moves take back two. The third has to return false.
  const int taken = std::min(c.undos, static_cast<int>(c.moves.size()));
  for (int undo = 0; undo < c.undos; ++undo) {
    EXPECT_EQ(Field().Undo(), undo < taken) << "undo " << undo;
  }
  // Three moves and two undos lead to entry 3 - 2 = 1, the position after the first move.
  const std::vector<Piece>& expected = looks.at(c.moves.size() - static_cast<std::size_t>(taken));
  // Placed at once: no slide and no frame needed.
  EXPECT_EQ(Look(Field()), expected);
  EXPECT_EQ(Field().State(), eFieldState::IDLE);
  EXPECT_EQ(stage->levelStats.Moves(), c.movesAfter);
  // A restored piece that still had a destination or a fade left over would give itself away in
  // this frame.
  host.Step(FRAME);
  EXPECT_EQ(Look(Field()), expected);
  EXPECT_EQ(Field().State(), eFieldState::IDLE);
  for (const DynamicItem* piece : Field().DynamicItems()) {
    EXPECT_FALSE(piece->Moving());
    EXPECT_FALSE(piece->FadingOut());
  }
  // The looks miss a piece that stands on no tile, so the field's own list is compared with the
  // number of occupied tiles.
  int pieces = 0;
  for (const Piece& tile : expected) {
    pieces += tile.type >= 0 ? 1 : 0;
  }
  EXPECT_EQ(static_cast<int>(Field().DynamicItems().size()), pieces) << "a piece left over or missing";
  // The position plays on as before: an undone move does not count.
  Play(eMove::LEFT);
  EXPECT_NE(Field().State(), eFieldState::MOVING);
}

INSTANTIATE_TEST_SUITE_P(Boards, UndoCases, testing::ValuesIn(UNDO_CASES));

using UndoTest = FieldFixture;

TEST_F(UndoTest, IsRefusedWhileThePiecesTravel) {
  MoveHistory history;
  Load(BoardPicture::Level({"a. .. .. b."}));
  Field().SetHistory(&history);
  Field().SetInput(eMove::RIGHT);
  host.Step(FRAME);
  ASSERT_EQ(Field().State(), eFieldState::MOVING);
  EXPECT_FALSE(Field().Undo());
  // The position is recorded when the move starts, and the refused undo must not use it up: the
  // undo after the slide still needs it.
  EXPECT_EQ(history.Size(), 1u);
  StepUntil(eFieldState::IDLE);
  EXPECT_TRUE(Field().Undo());
}

TEST_F(UndoTest, AMoveThatMovesNothingLeavesNoPositionToTakeBack) {
  MoveHistory history;
  Load(BoardPicture::Level({"a. b. .."}));
  Field().SetHistory(&history);
  // Both fruits are already up against the left side, so the move changes nothing.
  Play(eMove::LEFT);
  EXPECT_TRUE(history.Empty());
}

// Two moves from the drawn board: after the good one the field is idle again, after the losing one
// the level is lost.
struct LossCase {
  const char* name;
  std::vector<std::string> picture;
  eMove good;
  eMove losing;
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

// In the first case RIGHT sends both fruits to the last column, and DOWN then drops the upper one
// onto the mud. The third case loses with nothing moving, so its losing move has to be recorded
// all the same.
const LossCase LOSS_CASES[] = {
    {"a fruit sank in mud", {"a. .. ..", ".. .. .~", "b. .. .."}, eMove::RIGHT, eMove::DOWN},
    {"a fruit ran into a hedgehog", {"a. .. ..", ".. .. ..", "b. .. H."}, eMove::DOWN, eMove::RIGHT},
    {"a fruit pushed against a touching hedgehog, nothing moving", {"a. #. .. c.", "b. H. .. .."}, eMove::DOWN,
     eMove::RIGHT},
    {"an anteater caught a fruit", {"a. .. ..", ".. .. ..", "b. .. U."}, eMove::DOWN, eMove::RIGHT},
};

class AfterALoss : public FieldFixture, public testing::WithParamInterface<LossCase> {};

// The level reloads as a new game scene with a new field; the run-wide history survives it.
TEST_P(AfterALoss, TheFirstUndoOnTheReloadedLevelGoesBackToBeforeTheLosingMove) {
  const LossCase& c = GetParam();
  // Any number will do, as long as both calls of BeginLevel get the same one.
  constexpr int LEVEL = 5;
  const LevelRecord level = BoardPicture::Level(c.picture);
  MoveHistory history;
  history.BeginLevel(LEVEL);
  Load(level);
  Field().SetHistory(&history);
  Play(c.good);
  ASSERT_EQ(Field().State(), eFieldState::IDLE);
  const std::vector<Piece> beforeLoss = Look(Field());
  Play(c.losing);
  StepUntil(eFieldState::LOST);
  ASSERT_EQ(Field().State(), eFieldState::LOST);

  // Has to come before BeginLevel, which otherwise drops the positions. The reloaded field knows
  // nothing of the history until it is set again.
  history.KeepForReload();
  history.BeginLevel(LEVEL);
  Load(level);
  Field().SetHistory(&history);
  const std::vector<Piece> start = Look(Field());
  ASSERT_TRUE(Field().Undo());
  EXPECT_EQ(Look(Field()), beforeLoss);
  // The new field has not played a move itself, so the count of 1 comes back with the position.
  EXPECT_EQ(stage->levelStats.Moves(), 1);
  ASSERT_TRUE(Field().Undo());
  EXPECT_EQ(Look(Field()), start);
  EXPECT_EQ(stage->levelStats.Moves(), 0);
  EXPECT_FALSE(Field().Undo());
}

INSTANTIATE_TEST_SUITE_P(Losses, AfterALoss, testing::ValuesIn(LOSS_CASES));

TEST(MoveHistory, StartingALevelDropsThePositionsUnlessItReloadsAfterALoss) {
  MoveHistory history;
  history.BeginLevel(3);
  // An empty position is enough, as the test looks at how many are kept and not at what they hold.
  history.Push({});
  history.KeepForReload();
  history.BeginLevel(3);
  EXPECT_EQ(history.Size(), 1u) << "the reload after a loss";
  // The permission to keep the positions was used up by the call before, so starting the same
  // level again now clears them.
  history.BeginLevel(3);
  EXPECT_TRUE(history.Empty()) << "a restart";
  history.Push({});
  history.KeepForReload();
  // The permission holds for the level that was lost and does not carry over to another one.
  history.BeginLevel(4);
  EXPECT_TRUE(history.Empty()) << "another level";
  EXPECT_FALSE(history.Pop().has_value());
}

}  // namespace
