/*
 * Loads small levels into a Board and checks the floor tiles and pieces it asks its listener to
 * create, the codes left in the grid, the flags and the refusals. A level is a flat list with two
 * numbers for each tile, row by row, plus a first tile that says where on the world's floor map
 * the board lies. Recording listeners show what was created, and the silent one serves where only
 * the board's own state matters. Boards used for several loads also show that a load replaces the
 * flags and size, and that a refused one keeps the size.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Board.h"
#include "core/SilentBoardListener.h"
#include "tests/core/BoardPicture.h"
#include "tests/core/RecordingListener.h"

namespace {

// Two numbers make one tile, so the width is half the list. The default 0x11 is the top-left cell
// of the floor map.
LevelRecord OneRow(std::vector<int> board, int firsttile = 0x11) {
  LevelRecord level;
  // Read before the list is moved into the level below, which leaves the parameter without its
  // contents.
  level.dimx = static_cast<int>(board.size() / 2);
  level.dimy = 1;
  level.firsttile = firsttile;
  level.board = std::move(board);
  return level;
}

// In the first number, bit 7 picks which half of the map cell gives the floor, and the low bits
// are the piece type plus one, 0 meaning no piece: 132 is 128 + 4, so type 3. In the second, the
// low nibble is the top code and the high nibble the bottom: 19 is 0x13, so top 3 on mud.
TEST(BoardLoad, DecodesTheTwoNumbersOfATile) {
  struct Case {
    int first, second;
    int floorTemplate;  // world 0, map cell 0x50 at the top-left corner
    int pieceType;      // -1: no piece
    int top, bottom;
  };
  const Case cases[] = {
      {132, 19, 1, 3, 3, Tile::MUD},            // low nibble 0 + offset 1; fruit of type 3
      {64, 1, 6, -1, Tile::WALL, 0},            // bit 6 ignored; high nibble 5 + offset 1
      {0, 0, 6, -1, Tile::NOTHING, 0},
      {0x100 | 14, 0x100 | 2, 6, 13, Tile::STONE, 0},  // bits above 7 ignored
      {128 | 10, 0x58, 1, 9, Tile::ANTEATER_RIGHT, Tile::ARROW_DOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "," << c.second);
    RecordingListener listener;
    Board board(listener);
    listener.board = &board;
    ASSERT_TRUE(board.LoadLevel(OneRow({c.first, c.second}), 0));
    EXPECT_EQ(listener.floorTemplates, std::vector<int>{c.floorTemplate});
    if (c.pieceType < 0) {
      EXPECT_TRUE(listener.pieces.empty());
      EXPECT_EQ(board.At(0, 0).item, nullptr);
    } else {
      ASSERT_EQ(listener.pieces.size(), 1u);
      EXPECT_EQ(listener.pieces[0].type, c.pieceType);
      EXPECT_NE(board.At(0, 0).item, nullptr);
    }
    EXPECT_EQ(board.At(0, 0).top, c.top);
    EXPECT_EQ(board.At(0, 0).bottom, c.bottom);
  }
}

// The first tile's high nibble is the map row and its low nibble the column, both counted from 1.
// Each cell holds two floors: 41 gives 4 + 1 = 5 without bit 7 and 1 + 1 = 2 with it. World 1 adds
// 3 instead of 1, so its 20 gives 5 or 3.
TEST(BoardLoad, FloorTemplatesFollowTheWorldMapAndFirstTile) {
  struct Case {
    int world, firsttile, variantBit;
    std::vector<int> templates;
  };
  const Case cases[] = {
      {0, 0x11, 0, {6, 5, 6}},
      {0, 0x11, 128, {1, 2, 3}},
      {0, 0x23, 0, {5, 6, 5}},    // map row 1 from column 2: 41 50 41
      {0, 0x23, 128, {2, 1, 2}},
      {1, 0x11, 0, {5, 6, 5}},    // 20 31 20, offset 3
      {1, 0x11, 128, {3, 4, 3}},
      {2, 0x11, 128, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "world " << c.world << " firsttile " << c.firsttile);
    RecordingListener listener;
    Board board(listener);
    ASSERT_TRUE(board.LoadLevel(OneRow({c.variantBit, 0, c.variantBit, 0, c.variantBit, 0}, c.firsttile), c.world));
    EXPECT_EQ(listener.floorTemplates, c.templates);
  }
}

TEST(BoardLoad, TheWholeFloorMapFitsAnEightBySixBoard) {
  LevelRecord level;
  level.dimx = 8;
  level.dimy = 6;
  // 8 * 6 tiles with two numbers each.
  level.board.assign(96, 0);
  Board board(SilentBoardListener::Shared());
  EXPECT_TRUE(board.LoadLevel(level, 2));
  // Starting one column further right, eight tiles would end in column 9 of a map with eight.
  level.firsttile = 0x12;
  EXPECT_FALSE(board.LoadLevel(level, 2));
}

// Writes down, in one list, every floor tile and piece the board creates, with its position.
class CreationListener : public RecordingListener {
 public:
  // Floors and pieces share one list because their order relative to each other is what is
  // checked.
  std::vector<std::string> created;

  void CreateFloorTile(int templateIndex, float x, float y) override {
    created.push_back("floor " + std::to_string(templateIndex) + " " + Format(x) + " " + Format(y));
    RecordingListener::CreateFloorTile(templateIndex, x, y);
  }
  DynamicItem* CreateDynamicItem(int type, float x, float y) override {
    created.push_back("piece " + std::to_string(type) + " " + Format(x) + " " + Format(y));
    // The item made by the base class is passed on, since the board keeps a piece for the tile.
    return RecordingListener::CreateDynamicItem(type, x, y);
  }

 private:
  // Three decimals hide float rounding, so positions can be compared as text.
  static std::string Format(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(value));
    return text;
  }
};

// Tiles are 0.94 wide and y grows upwards, so a piece lies 0.47 right of and 0.47 below its
// floor's corner: -0.940, 0.660 becomes -0.470, 0.190. Tiles are made row by row, each complete
// before the next.
TEST(BoardLoad, EachTileMakesItsFloorAtItsCornerThenItsPieceAtItsCentre) {
  LevelRecord level;
  level.dimx = 2;
  level.dimy = 2;
  // A fruit on the low-nibble floor, an empty high-nibble floor, a stone, an empty low-nibble floor.
  level.board = {128 | 1, Tile::FRUIT_FIRST, 0, 0, 14, Tile::STONE, 128, 0};
  CreationListener listener;
  Board board(listener);
  ASSERT_TRUE(board.LoadLevel(level, 0));
  EXPECT_EQ(listener.created, (std::vector<std::string>{"floor 1 -0.940 0.660", "piece 0 -0.470 0.190",
                                                        "floor 5 0.000 0.660", "floor 5 -0.940 -0.280",
                                                        "piece 13 -0.470 -0.750", "floor 1 0.000 -0.280"}));
}

TEST(BoardLoad, TileCentresFollowTheBoardSize) {
  LevelRecord level;
  level.dimx = 4;
  level.dimy = 2;
  level.board.assign(16, 0);
  level.board[0] = 1;   // a piece on (0, 0)
  // Tile (3, 1) is number 1 * 4 + 3 = 7, and its first number is at 7 * 2 = 14.
  level.board[14] = 1;  // and on (3, 1)
  RecordingListener listener;
  Board board(listener);
  ASSERT_TRUE(board.LoadLevel(level, 0));
  // The board is centred on x 0: column 0 of four lies 1.5 tiles to the left, -1.5 * 0.94 = -1.41.
  EXPECT_NEAR(board.GetTileCenterX(0), -1.41f, 1e-5f);
  EXPECT_NEAR(board.GetTileCenterY(0), 0.19f, 1e-5f);
  EXPECT_NEAR(board.GetTileCenterX(3), 1.41f, 1e-5f);
  EXPECT_NEAR(board.GetTileCenterY(1), -0.75f, 1e-5f);
  ASSERT_EQ(listener.pieces.size(), 2u);
  EXPECT_NEAR(listener.pieces[0].x, -1.41f, 1e-5f);
  EXPECT_NEAR(listener.pieces[0].y, 0.19f, 1e-5f);
  EXPECT_NEAR(listener.pieces[1].x, 1.41f, 1e-5f);
  EXPECT_NEAR(listener.pieces[1].y, -0.75f, 1e-5f);
}

TEST(BoardLoad, FlagsSayWhatTheLevelHolds) {
  struct Case {
    std::vector<std::string> picture;
    bool arrow, anteater, mud, hedgehog;
  };
  const Case cases[] = {
      {{".."}, false, false, false, false},
      {{".~"}, false, false, true, false},
      {{"a. .v"}, true, false, false, false},
      {{"H. .."}, false, false, false, true},
      {{"D. .~", "o> a."}, true, true, true, false},
  };
  // One board takes all the levels in turn, so a flag left over from the level before would show:
  // mud is set by the second case and must be gone in the third.
  Board board(SilentBoardListener::Shared());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture[0]);
    ASSERT_TRUE(board.LoadLevel(BoardPicture::Level(c.picture), 0));
    EXPECT_EQ(board.HasArrow(), c.arrow);
    EXPECT_EQ(board.HasAnteater(), c.anteater);
    EXPECT_EQ(board.HasMud(), c.mud);
    EXPECT_EQ(board.HasHedgehog(), c.hedgehog);
    EXPECT_FALSE(board.Moving());
  }
}

TEST(BoardLoad, ASmallerLevelLeavesTheRestOfTheGridAlone) {
  Board board(SilentBoardListener::Shared());
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level({"a. b.", "c. d."}), 0));
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level({".~"}), 0));
  EXPECT_EQ(board.Width(), 1);
  EXPECT_EQ(board.Height(), 1);
  EXPECT_TRUE(board.HasMud());
  // The old "d." is still there outside the new 1 by 1 board, so code that reads the grid must
  // stay within Width() and Height().
  EXPECT_EQ(board.At(1, 1).top, Tile::FRUIT_FIRST + 3);
}

TEST(BoardLoad, RefusesWhatDoesNotFit) {
  LevelRecord shortBoard = OneRow({0, 0, 0, 0});
  // The width was worked out from four numbers, so the level now claims two tiles but has numbers
  // for one and a half.
  shortBoard.board.pop_back();
  LevelRecord wide = OneRow(std::vector<int>(18, 0));
  LevelRecord offMap = OneRow({0, 0}, 0x10);
  Board board(SilentBoardListener::Shared());
  // A level that fits is loaded first, so that there is a width of 2 to keep.
  ASSERT_TRUE(board.LoadLevel(BoardPicture::Level({"a. a."}), 0));
  EXPECT_FALSE(board.LoadLevel(shortBoard, 0));
  // Nine tiles in a row, one more than the floor map has columns.
  EXPECT_FALSE(board.LoadLevel(wide, 0));
  // Columns count from 1, so a low nibble of 0 lies left of the map.
  EXPECT_FALSE(board.LoadLevel(offMap, 0));
  // Worlds run from 0 to 2, so both 3 and -1 are refused.
  EXPECT_FALSE(board.LoadLevel(OneRow({0, 0}), 3));
  EXPECT_FALSE(board.LoadLevel(OneRow({0, 0}), -1));
  EXPECT_EQ(board.Width(), 2) << "a refused level leaves the board as it was";
}

}  // namespace
