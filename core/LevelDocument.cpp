/*
 * Turns level JSON into checked records and back. Parse hands each array element to ReadRecord,
 * where a RecordReader pulls the members out by name and keeps the message of a failure; checks of
 * size, placement and codes then run on the filled record. Their order matters: the dimensions are
 * proved small before the board's needed length is computed from them, and that length is proved
 * before tiles are indexed. A refused record costs only its own entry, so the others stay usable
 * and keep their indices.
 */
#include "core/LevelDocument.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/Board.h"
#include "core/Move.h"
#include "core/Tile.h"

namespace {

// Reads the members of one record. When a public read returns false, Error() holds the reason. The
// JSON value is kept by reference, so it must outlive the reader.
class RecordReader {
 public:
  RecordReader(const nlohmann::json& value, int index) : _value(value), _index(index) {}

  bool Integer(const char* name, int& out) {
    const nlohmann::json* member = Member(name);
    if (member == nullptr) {
      return false;
    }
    if (!ToInt(*member, out)) {
      return Fail(std::string("member \"") + name + "\" is not a 32-bit integer");
    }
    return true;
  }

  bool Integers(const char* name, std::vector<int>& out) {
    const nlohmann::json* member = Member(name);
    if (member == nullptr) {
      return false;
    }
    if (!member->is_array()) {
      return Fail(std::string("member \"") + name + "\" is not an array");
    }
    // A bad element leaves the numbers before it in out; ReadRecord then drops the whole record,
    // so they go no further.
    out.clear();
    out.reserve(member->size());
    for (std::size_t i = 0; i < member->size(); ++i) {
      int number = 0;
      if (!ToInt((*member)[i], number)) {
        return Fail(std::string("member \"") + name + "\" element " + std::to_string(i) +
                    " is not a 32-bit integer");
      }
      out.push_back(number);
    }
    return true;
  }

  // The constant false lets a check record its message and leave in one return statement. A later
  // call replaces the earlier message.
  bool Fail(const std::string& message) {
    _error = "level " + std::to_string(_index) + ": " + message;
    return false;
  }

  const std::string& Error() const { return _error; }

 private:
  const nlohmann::json* Member(const char* name) {
    const auto found = _value.find(name);
    if (found == _value.end()) {
      Fail(std::string("member \"") + name + "\" is missing");
      return nullptr;
    }
    return &*found;
  }

  static bool ToInt(const nlohmann::json& value, int& out) {
    // Unsigned comes first because is_number_integer is also true for unsigned values: read as
    // int64, 18446744073709551615 would turn into -1 and pass the range test below.
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return false;
      }
      out = static_cast<int>(number);
      return true;
    }
    if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return false;
      }
      out = static_cast<int>(number);
      return true;
    }
    // Floating-point numbers end here too, so 8.0 is refused although its value is whole.
    return false;
  }

  const nlohmann::json& _value;
  int _index;
  std::string _error;
};

std::string Range(const char* name, int value, int low, int high) {
  return std::string("member \"") + name + "\" is " + std::to_string(value) + ", must be " +
         std::to_string(low) + ".." + std::to_string(high);
}

// Bits above the two codes are ignored by the game, so only the codes themselves are checked.
bool CheckTileCodes(RecordReader& reader, const LevelRecord& level) {
  for (int r = 0; r < level.dimy; ++r) {
    for (int c = 0; c < level.dimx; ++c) {
      const int second = level.SecondNumber(c, r);
      // The low four bits are the top code, the next four the bottom code: 83 is 0x53, top 3 on
      // bottom 5, and passes, while 0x5C has top 12 and is refused.
      const int top = second & 15;
      const int bottom = (second >> 4) & 15;
      const std::string tile = "tile (" + std::to_string(c) + "," + std::to_string(r) + ")";
      if (top > Tile::ANTEATER_DOWN) {
        return reader.Fail(tile + " has top code " + std::to_string(top) + ", must be 0.." +
                           std::to_string(Tile::ANTEATER_DOWN));
      }
      if (bottom > Tile::ARROW_DOWN) {
        return reader.Fail(tile + " has bottom code " + std::to_string(bottom) + ", must be 0.." +
                           std::to_string(Tile::ARROW_DOWN));
      }
    }
  }
  return true;
}

bool CheckSolution(RecordReader& reader, const LevelRecord& level) {
  for (std::size_t i = 0; i < level.solution.size(); ++i) {
    if (level.solution[i] < 0 || level.solution[i] >= MOVE_DIRECTIONS) {
      return reader.Fail("member \"solution\" element " + std::to_string(i) + " is " +
                         std::to_string(level.solution[i]) + ", not a direction 0..3");
    }
  }
  return true;
}

// An empty list passes, since 0 is a multiple of 3; a list of 7 numbers leaves 1 over and is
// refused.
bool CheckTriples(RecordReader& reader, const char* name, const std::vector<int>& list) {
  if (list.size() % 3 != 0) {
    return reader.Fail(std::string("member \"") + name + "\" has " + std::to_string(list.size()) +
                       " numbers, not a whole number of (x, y, template) triples");
  }
  return true;
}

}  // namespace

LevelDocument::Entry LevelDocument::ReadRecord(const nlohmann::json& value, int index) {
  RecordReader reader(value, index);
  if (!value.is_object()) {
    reader.Fail("not a JSON object");
    return {std::nullopt, reader.Error()};
  }
  LevelRecord level;
  // The lambda gives all the checks one way out: whichever fails first returns false with its
  // message in the reader, and the code after it builds the refused entry in one place.
  const bool ok = [&] {
    if (!reader.Integer("dimx", level.dimx) || !reader.Integer("dimy", level.dimy) ||
        !reader.Integer("firsttile", level.firsttile) || !reader.Integers("board", level.board) ||
        !reader.Integer("moves", level.moves) || !reader.Integers("solution", level.solution) ||
        !reader.Integers("bottomitems", level.bottomitems) ||
        !reader.Integers("freeitems", level.freeitems)) {
      return false;
    }
    if (level.dimx < 1 || level.dimx > Board::MAP_COLUMNS) {
      return reader.Fail(Range("dimx", level.dimx, 1, Board::MAP_COLUMNS));
    }
    if (level.dimy < 1 || level.dimy > Board::MAP_ROWS) {
      return reader.Fail(Range("dimy", level.dimy, 1, Board::MAP_ROWS));
    }
    // With the dimensions already bounded, this is at most 2 * 8 * 6 = 96, so the product can't
    // overflow. A longer board array is accepted, and the surplus is not checked.
    const std::size_t needed = static_cast<std::size_t>(2 * level.dimx * level.dimy);
    if (level.board.size() < needed) {
      return reader.Fail("member \"board\" has " + std::to_string(level.board.size()) +
                         " numbers, needs 2 x dimx x dimy = " + std::to_string(needed));
    }
    // Both offsets come from 1-based nibbles: 0x32 gives column 1, row 2, where a 7 x 4 board just
    // fits (1 + 7 = 8, 2 + 4 = 6). A zero nibble gives -1, hence the test for negatives.
    const int column = level.ColumnOffset();
    const int row = level.RowOffset();
    if (column < 0 || row < 0 || column + level.dimx > Board::MAP_COLUMNS ||
        row + level.dimy > Board::MAP_ROWS) {
      return reader.Fail("member \"firsttile\" is " + std::to_string(level.firsttile) +
                         ": a " + std::to_string(level.dimx) + " x " + std::to_string(level.dimy) +
                         " board at map column " + std::to_string(column) + ", row " +
                         std::to_string(row) + " leaves the 8 x 6 floor map");
    }
    if (level.moves < 0 || level.moves > MAX_MOVES) {
      return reader.Fail(Range("moves", level.moves, 0, MAX_MOVES));
    }
    return CheckTileCodes(reader, level) && CheckSolution(reader, level) &&
           CheckTriples(reader, "bottomitems", level.bottomitems) &&
           CheckTriples(reader, "freeitems", level.freeitems);
  }();
  if (!ok) {
    return {std::nullopt, reader.Error()};
  }
  return {std::move(level), {}};
}

LevelDocument LevelDocument::Parse(std::string_view text) {
  LevelDocument document;
  // The false turns exceptions off, so bad text comes back as a discarded value instead of
  // throwing.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    document._error = "the level document is not valid JSON";
    return document;
  }
  // contains must come before the lookup: operator[] on a const object requires the key to exist.
  if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array()) {
    document._error = "the level document has no \"levels\" array";
    return document;
  }
  const nlohmann::json& levels = root["levels"];
  document._entries.reserve(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Refused records are stored as well, so an entry's position equals its index in the array.
    // They don't set the document's own error, and Ok() stays true.
    document._entries.push_back(ReadRecord(levels[i], static_cast<int>(i)));
  }
  return document;
}

const LevelRecord* LevelDocument::Level(int index) const {
  if (index < 0 || index >= Count() || !_entries[static_cast<std::size_t>(index)].record) {
    return nullptr;
  }
  // Points into the document's own entries, so it must not be used after the document is gone.
  return &*_entries[static_cast<std::size_t>(index)].record;
}

const std::string& LevelDocument::LevelError(int index) const {
  // Static because the method returns a reference, which has to stay valid after the call.
  static const std::string outOfRange = "level index out of range";
  if (index < 0 || index >= Count()) {
    return outOfRange;
  }
  return _entries[static_cast<std::size_t>(index)].error;
}

std::string LevelRecordToJson(const LevelRecord& level) {
  // ordered_json keeps members in insertion order, where the plain json type would sort them by
  // name; the assignments below therefore set the output order.
  nlohmann::ordered_json json;
  json["dimx"] = level.dimx;
  json["dimy"] = level.dimy;
  json["firsttile"] = level.firsttile;
  json["board"] = level.board;
  json["moves"] = level.moves;
  json["solution"] = level.solution;
  json["bottomitems"] = level.bottomitems;
  json["freeitems"] = level.freeitems;
  return json.dump();
}
