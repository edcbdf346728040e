/*
 * Checks what a Tile answers from its two codes, top for the occupant and bottom for the floor.
 * The tables list the expected answer of each predicate for chosen codes, and IsBlocking is asked
 * about all four board directions because it weighs both codes together.
 */
#include <gtest/gtest.h>

#include "core/Tile.h"

namespace {

// The item stays null here, so the tests hold the predicates to the codes alone: a tile with a
// fruit code blocks although no piece is attached.
Tile Make(int top, int bottom) {
  Tile tile;
  tile.top = top;
  tile.bottom = bottom;
  return tile;
}

TEST(Tile, NewTileIsEmptyPlainAndPieceless) {
  const Tile tile;
  EXPECT_EQ(tile.top, Tile::NOTHING);
  EXPECT_EQ(tile.bottom, 0);
  EXPECT_EQ(tile.item, nullptr);
}

TEST(Tile, PredicatesFollowTheCodes) {
  struct Case {
    int top;
    bool wall, stone, hedgehog, movable, fruit, anteater;
  };
  // Fruit is tested at both ends of its range of codes, and stones and fruit are the only movable
  // rows. Code 12 lies past the top codes a level may hold and belongs to no group.
  const Case cases[] = {
      {Tile::NOTHING, false, false, false, false, false, false},
      {Tile::WALL, true, false, false, false, false, false},
      {Tile::STONE, false, true, false, true, false, false},
      {Tile::FRUIT_FIRST, false, false, false, true, true, false},
      {Tile::FRUIT_LAST, false, false, false, true, true, false},
      {Tile::HEDGEHOG, false, false, true, false, false, false},
      {Tile::ANTEATER_RIGHT, false, false, false, false, false, true},
      {Tile::ANTEATER_DOWN, false, false, false, false, false, true},
      {12, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    const Tile tile = Make(c.top, 0);
    SCOPED_TRACE(c.top);
    EXPECT_EQ(tile.IsWall(), c.wall);
    EXPECT_EQ(tile.IsStone(), c.stone);
    EXPECT_EQ(tile.IsHedgehog(), c.hedgehog);
    EXPECT_EQ(tile.IsMovable(), c.movable);
    EXPECT_EQ(tile.IsFruit(), c.fruit);
    EXPECT_EQ(tile.IsAnteater(), c.anteater);
  }
  for (int bottom = 0; bottom < 8; ++bottom) {
    const Tile tile = Make(Tile::NOTHING, bottom);
    EXPECT_EQ(tile.IsMud(), bottom == Tile::MUD) << bottom;
    EXPECT_EQ(tile.IsArrow(), bottom >= Tile::ARROW_RIGHT && bottom <= Tile::ARROW_DOWN) << bottom;
  }
}

TEST(Tile, IsBlockingByFloorAndOccupant) {
  struct Case {
    int top, bottom;
    bool right, left, down, up;  // blocks a piece moving (1,0), (-1,0), (0,1), (0,-1)
  };
  // An arrow refuses only the step straight against it: ARROW_UP stops (0,1), which is down
  // because y grows downwards, and lets sideways steps pass. Mud stops nothing. An occupant blocks
  // all four directions whatever the floor, as the fruit on ARROW_UP shows.
  const Case cases[] = {
      {Tile::NOTHING, 0, false, false, false, false},
      {Tile::NOTHING, Tile::MUD, false, false, false, false},
      {Tile::NOTHING, Tile::ARROW_UP, false, false, true, false},
      {Tile::NOTHING, Tile::ARROW_DOWN, false, false, false, true},
      {Tile::NOTHING, Tile::ARROW_LEFT, true, false, false, false},
      {Tile::NOTHING, Tile::ARROW_RIGHT, false, true, false, false},
      {Tile::STONE, 0, true, true, true, true},
      {Tile::WALL, 0, true, true, true, true},
      {Tile::FRUIT_FIRST, Tile::ARROW_UP, true, true, true, true},
      {Tile::ANTEATER_LEFT, 0, true, true, true, true},
  };
  for (const Case& c : cases) {
    const Tile tile = Make(c.top, c.bottom);
    SCOPED_TRACE(testing::Message() << "top " << c.top << " bottom " << c.bottom);
    EXPECT_EQ(tile.IsBlocking(1, 0), c.right);
    EXPECT_EQ(tile.IsBlocking(-1, 0), c.left);
    EXPECT_EQ(tile.IsBlocking(0, 1), c.down);
    EXPECT_EQ(tile.IsBlocking(0, -1), c.up);
  }
  // A step that is no board direction is refused by no arrow.
  EXPECT_FALSE(Make(Tile::NOTHING, Tile::ARROW_LEFT).IsBlocking(1, 1));
}

}  // namespace
