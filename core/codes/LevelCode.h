// A level as a short text a player can paste, type or put in a link. The code carries what
// the rules play and the looks a player would miss (the world, each fruit kind's picture);
// the floor pictures, wall markers and scenery are laid again when it is read, and the board
// sits in the middle of its world's floor map, as every shipped and generated board does.
// A code never carries a minimum: whoever opens one proves the board with the solver.
//
// Layout, most significant bit first, in base64url (RFC 4648, no padding):
//   version 4 | world 2 | width - 1 3 | height - 1 3 | cells, row by row | zeros to a
//   character | CRC-24 of the characters before it, 4 characters
// A cell is one of the valid (top, bottom) pairs, the common ones shortest:
//   0                    nothing on a plain floor
//   10 tttt              top 1..11 on a plain floor (tttt = top - 1),
//                        or nothing on floor 1..5 (tttt = 10 + floor)
//   11 pppppp            top 1..11 on floor 1..5 (pppppp = (top - 1) x 5 + floor - 1)
// and the first fruit of each kind is followed by its look, 3 bits (its item type 0..7).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/LevelRecord.h"

struct DecodedLevel {
  int world = 0;
  // Board and decorations; "moves" is 0 and "solution" empty until the level is proven.
  LevelRecord record;
};

struct LevelCodeResult {
  std::optional<DecodedLevel> level;
  std::string error;  // why the code was refused, when level is empty
};

namespace LevelCode {

constexpr int VERSION = 1;
// The longest code: a full 8 x 6 board of the longest cells and four fruit looks.
constexpr int MAX_LENGTH = (12 + 48 * 8 + 4 * 3 + 5) / 6 + 4;

// The code of a level the game can load (dimensions in range, tile codes the rules know) in
// world 0..2; empty for anything else. Fruits of one kind take the look of the first of them.
std::string Encode(int world, const LevelRecord& level);

// The body's characters followed by their checksum: a code as Decode expects it, to be read
// as any other. Empty when the body holds a character no code has.
std::string Signed(std::string_view body);

// Reads a code, spaces and line breaks around it ignored. Whatever it refuses, it says why in
// one line; whatever it accepts is a board of known tile codes whose pieces agree with them.
LevelCodeResult Decode(std::string_view code);

}  // namespace LevelCode
