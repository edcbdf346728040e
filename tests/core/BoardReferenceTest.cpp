// The board is tuned for the solver (pieces kept as bits, a pairing pass skipped when no
// fruit can have found its kind). Here a plain board that walks every tile the slow way
// plays the same random games, and both must ask the scene for the same things in the same
// order: destinations, delays, marks, catches, hearts, fades and sounds.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Board.h"
#include "tests/core/BoardPicture.h"
#include "tests/core/RecordingListener.h"

namespace {

// A turn is Move, then PostCheck, then Match, in that order: Match relies on the mud flag that
// Move leaves behind, and all three append to the same list of calls.
class PlainBoard {
 public:
  struct Cell {
    int top = Tile::NOTHING;
    int bottom = 0;
    // The start tile as "column,row", carried along as the piece slides so that calls can name it
    // wherever it stands; "none" for empty tiles and walls.
    std::string piece = "none";
  };

  // The geometry board supplies tile centres for the hearts and nothing else. It is kept by
  // reference, so it must outlive this object.
  PlainBoard(const std::vector<std::string>& picture, const Board& geometry) : _geometry(geometry) {
    const LevelRecord level = BoardPicture::Level(picture);
    _width = level.dimx;
    _height = level.dimy;
    _cells.resize(static_cast<std::size_t>(_width * _height));
    for (int r = 0; r < _height; ++r) {
      for (int c = 0; c < _width; ++c) {
        Cell& cell = At(c, r);
        // The second number packs the floor above the piece, four bits each. A fruit b on mud is 1
        // * 16 + 4 = 20, which splits back into piece 4 and floor 1.
        cell.top = level.SecondNumber(c, r) & 15;
        cell.bottom = (level.SecondNumber(c, r) >> 4) & 15;
        // The level stores the item type plus one, so zero means no item. Walls have none and stay
        // nameless, while fruit a, type 0, is stored as 1 and gets its name.
        if ((level.FirstNumber(c, r) & 63) != 0) cell.piece = Name(c, r);
      }
    }
  }

  std::vector<std::string> calls;

  // Lines are walked from the side the pieces move towards, so a piece ahead has left its tile
  // before the one behind looks at it. Going right on four columns visits 2, 1, 0; column 3 is at
  // the edge and cannot move.
  bool Move(eMove direction) {
    _someoneInMud = false;
    bool moved = false;
    const auto line = [&](int fixed, int from, int to, int stepX, int stepY, bool rows) {
      int counter = 0;
      // Both ends are included. With from equal to to, as when moving right on two columns, the
      // walk goes up by one and visits just that tile.
      for (int i = from; i != to + (from <= to ? 1 : -1); i += from <= to ? 1 : -1) {
        const bool step = rows ? DoMove(i, fixed, stepX, stepY, counter) : DoMove(fixed, i, stepX, stepY, counter);
        moved = moved || step;
        // Counts the pieces that moved without a break; a tile that gives no move, even an empty
        // one, starts the count again.
        counter = step ? counter + 1 : 0;
      }
    };
    switch (direction) {
      case eMove::RIGHT:
        for (int r = 0; r < _height; ++r) {
          // On a single column the walk would start at column -1, outside the cells.
          if (_width >= 2) line(r, _width - 2, 0, 1, 0, true);
        }
        break;
      case eMove::UP:
        for (int c = 0; c < _width; ++c) {
          if (_height >= 2) line(c, 1, _height - 1, 0, -1, false);
        }
        break;
      case eMove::LEFT:
        for (int r = 0; r < _height; ++r) {
          if (_width >= 2) line(r, 1, _width - 1, -1, 0, true);
        }
        break;
      case eMove::DOWN:
        for (int c = 0; c < _width; ++c) {
          if (_height >= 2) line(c, _height - 2, 0, 0, 1, false);
        }
        break;
      case eMove::NO_MOVE:
        break;
    }
    return moved;
  }

  // Anteaters are tried row by row, and the first catch ends the check, so at most one is reported
  // per turn even if several see a fruit.
  bool PostCheck() {
    for (int r = 0; r < _height; ++r) {
      for (int c = 0; c < _width; ++c) {
        const Cell& anteater = At(c, r);
        if (anteater.top < Tile::ANTEATER_RIGHT || anteater.top > Tile::ANTEATER_DOWN) continue;
        const int direction = anteater.top - Tile::ANTEATER_RIGHT;
        const int stepX[] = {1, 0, -1, 0};
        const int stepY[] = {0, -1, 0, 1};
        for (int x = c + stepX[direction], y = r + stepY[direction]; OnBoard(x, y);
             x += stepX[direction], y += stepY[direction]) {
          // Empty tiles are looked through whatever their floor; the first piece met ends the
          // view, caught if it is a fruit.
          if (At(x, y).top == Tile::NOTHING) continue;
          if (IsFruit(At(x, y).top)) {
            calls.push_back("anteater " + At(x, y).piece + " " + anteater.piece);
            return true;
          }
          break;
        }
      }
    }
    return false;
  }

  // Returns true when no fruit is left, also on a board that never had one. After a slide into mud
  // no pairing takes place at all.
  bool Match() {
    if (_someoneInMud) return false;
    bool allGone = true;
    int pairs = 0;
    for (int r = 0; r < _height; ++r) {
      for (int c = 0; c < _width; ++c) {
        if (!IsFruit(At(c, r).top)) continue;
        const int kind = At(c, r).top;
        // The order decides who pairs when there is a choice: right, left, up, down. In "a. a. a."
        // the first fruit takes the second, and the third is left over.
        const int neighbours[4][2] = {{c + 1, r}, {c - 1, r}, {c, r - 1}, {c, r + 1}};
        for (const auto& n : neighbours) {
          if (OnBoard(n[0], n[1]) && At(n[0], n[1]).top == kind) {
            calls.push_back("heart " + Format((_geometry.GetTileCenterX(c) + _geometry.GetTileCenterX(n[0])) / 2.0f) +
                            " " + Format((_geometry.GetTileCenterY(r) + _geometry.GetTileCenterY(n[1])) / 2.0f));
            calls.push_back("matching");
            calls.push_back("fade " + At(c, r).piece);
            calls.push_back("fade " + At(n[0], n[1]).piece);
            calls.push_back("sound pair");
            // Both tiles are emptied at once, keeping their floors, so the rest of the scan cannot
            // pair either fruit again.
            At(c, r) = Cell{Tile::NOTHING, At(c, r).bottom, "none"};
            At(n[0], n[1]) = Cell{Tile::NOTHING, At(n[0], n[1]).bottom, "none"};
            ++pairs;
            break;
          }
        }
        // Reads the tile again after pairing. A fruit still here has no neighbour of its kind, so
        // no later tile can take it either.
        if (IsFruit(At(c, r).top)) allGone = false;
      }
    }
    // Exactly two pairs in one pass earn this; three or more do not.
    if (pairs == 2) calls.push_back("achievement " + std::to_string(IBoardListener::ACHIEVEMENT_MATCHES));
    return allGone;
  }

  std::vector<std::string> Draw() const {
    std::vector<std::string> rows;
    for (int r = 0; r < _height; ++r) {
      std::string row;
      for (int c = 0; c < _width; ++c) {
        if (c > 0) row += ' ';
        row += BoardPicture::PieceLetter(_cells[static_cast<std::size_t>(r * _width + c)].top);
        row += BoardPicture::FloorLetter(_cells[static_cast<std::size_t>(r * _width + c)].bottom);
      }
      rows.push_back(row);
    }
    return rows;
  }

 private:
  static bool IsFruit(int top) { return top >= Tile::FRUIT_FIRST && top <= Tile::FRUIT_LAST; }
  static std::string Name(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }
  static std::string Format(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(value));
    return text;
  }
  bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  Cell& At(int c, int r) { return _cells[static_cast<std::size_t>(r * _width + c)]; }

  // Asked about the tile to be entered, never the one being left, so a piece standing on an arrow
  // can go any way. Moving right, the refusing floor is the left arrow.
  bool Blocks(const Cell& cell, int stepX, int stepY) const {
    const int refusing = stepX == 1 ? Tile::ARROW_LEFT : stepX == -1 ? Tile::ARROW_RIGHT
                                     : stepY == 1  ? Tile::ARROW_UP
                                                   : Tile::ARROW_DOWN;
    return cell.bottom == refusing || cell.top != Tile::NOTHING;
  }

  bool DoMove(int x, int y, int stepX, int stepY, int counter) {
    // Relies on the stone's code lying directly below the fruit codes, so one range covers
    // everything that can slide.
    if (At(x, y).top < Tile::STONE || At(x, y).top > Tile::FRUIT_LAST) return false;
    int steps = 0;
    int tx = x;
    int ty = y;
    for (;;) {
      // Needs at least one step, so a fruit can leave the mud it starts in. The piece is read from
      // its start tile, where it stays until the slide is over.
      const bool inMud = steps >= 1 && At(tx, ty).bottom == Tile::MUD && IsFruit(At(x, y).top);
      if (inMud) {
        _someoneInMud = true;
        calls.push_back("mud " + At(x, y).piece);
      }
      const int nx = tx + stepX;
      const int ny = ty + stepY;
      // Mud ends the slide before the next tile is examined, so a fruit sinking next to a hedgehog
      // makes no hedgehog call.
      if (!OnBoard(nx, ny) || inMud) break;
      if (Blocks(At(nx, ny), stepX, stepY)) {
        // A fruit is reported even when it was already touching, a stone only if it slid at least
        // one tile first.
        if (At(nx, ny).top == Tile::HEDGEHOG && (steps != 0 || At(x, y).top != Tile::STONE)) {
          calls.push_back("hedgehog " + At(x, y).piece + " " + At(nx, ny).piece);
        }
        break;
      }
      ++steps;
      tx = nx;
      ty = ny;
    }
    // Must come before the transfer below: with no steps both tiles are the same, and clearing the
    // start would erase the piece.
    if (steps == 0) return false;
    At(tx, ty).top = At(x, y).top;
    At(x, y).top = Tile::NOTHING;
    At(tx, ty).piece = At(x, y).piece;
    At(x, y).piece = "none";
    calls.push_back("dest " + At(tx, ty).piece + " " + Name(tx, ty));
    calls.push_back("moving " + At(tx, ty).piece + " true " + std::to_string(counter * 5));
    return true;
  }

  const Board& _geometry;
  int _width = 0;
  int _height = 0;
  bool _someoneInMud = false;
  std::vector<Cell> _cells;
};

// The seed is advanced through the reference, so successive calls give different pictures and a
// run can be repeated exactly. Repeated letters act as weights: 6 of the 24 piece letters are
// empty tiles.
std::vector<std::string> RandomPicture(unsigned& seed) {
  const auto next = [&seed](unsigned range) {
    // Unsigned arithmetic wraps by definition. The upper half is used because the low bits of such
    // a generator repeat after short periods.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  static const char pieces[] = "......#oooaaabbbccdHRULD";
  static const char floors[] = ".......~~><^v";
  const int width = 1 + static_cast<int>(next(8));
  const int height = 1 + static_cast<int>(next(6));
  std::vector<std::string> rows;
  for (int r = 0; r < height; ++r) {
    std::string row;
    for (int c = 0; c < width; ++c) {
      if (c > 0) row += ' ';
      row += pieces[next(sizeof(pieces) - 1)];
      row += floors[next(sizeof(floors) - 1)];
    }
    rows.push_back(row);
  }
  return rows;
}

// Plays random games on both boards. With resettle, the tuned board is told after each
// pairing pass (as the solver does when it brings back a position) that its tiles are settled.
void PlayRandomGames(unsigned seed, bool resettle) {
  for (int game = 0; game < 400; ++game) {
    const std::vector<std::string> picture = RandomPicture(seed);
    RecordingListener listener;
    Board board(listener);
    listener.board = &board;
    ASSERT_TRUE(board.LoadLevel(BoardPicture::Level(picture), 0));
    PlainBoard plain(picture, board);
    for (int turn = 0; turn < 25; ++turn) {
      seed = seed * 1103515245u + 12345u;
      // The extra value beyond the directions lets a turn also ask for something that is not a
      // direction.
      const auto direction = static_cast<eMove>((seed >> 16) % (MOVE_DIRECTIONS + 1));
      SCOPED_TRACE(testing::Message() << "game " << game << " turn " << turn << " direction "
                                      << static_cast<int>(direction) << " board " << picture[0]);
      // Cleared on both sides each turn, so a mismatch belongs to the turn named in the trace.
      listener.calls.clear();
      plain.calls.clear();
      ASSERT_EQ(board.Move(direction), plain.Move(direction));
      ASSERT_EQ(board.PostCheck(), plain.PostCheck());
      ASSERT_EQ(board.Match(), plain.Match());
      ASSERT_EQ(listener.calls, plain.calls);
      ASSERT_EQ(BoardPicture::Draw(board), plain.Draw());
      // A pass skipped for mud left the tiles as the move did, which may hold a pair.
      if (resettle && !board.SomeoneInMud()) {
        // A full pass leaves no two fruits of a kind side by side, which makes this claim true
        // here.
        board.MarkSettled();
      }
    }
  }
}

TEST(BoardReference, RandomGamesAskTheSceneWhatThePlainRulesAsk) { PlayRandomGames(2024, false); }

TEST(BoardReference, RandomGamesResettledAfterEachPassAgreeToo) { PlayRandomGames(4051, true); }

}  // namespace
