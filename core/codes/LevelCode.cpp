/*
 * Turns a level into a short text and back. Encode packs the header and the cells into bits
 * through a BitWriter, six to a character, and Signed appends the checksum. Decode goes the other
 * way: it trims the text, has CheckedSymbols test length, characters and checksum, lets ReadLevel
 * rebuild the board and hands that to LevelDressing. The bits carry no separators, so writer and
 * reader must agree on every width and on the order of the fields. A refusal travels up as a line
 * of text, and ReadLevel returns an empty string for success.
 */
#include "core/codes/LevelCode.h"

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "core/Board.h"
#include "core/Tile.h"
#include "core/generator/LevelDressing.h"

namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int SYMBOL_BITS = 6;
constexpr int CHECKSUM_SYMBOLS = 4;
constexpr int WORLDS = 3;
constexpr int FRUIT_KINDS = Tile::FRUIT_LAST - Tile::FRUIT_FIRST + 1;
constexpr int FRUIT_LOOKS = 8;
constexpr int LOOK_BITS = 3;
constexpr int TOPS = Tile::ANTEATER_DOWN;  // top codes after NOTHING
constexpr int FLOORS = Tile::ARROW_DOWN;   // bottom codes after a plain floor
// The short form has 11 tops and 5 floors, 16 values that fill four bits exactly. The long form
// has 11 x 5 = 55 pairs in six bits, so 55..63 name no cell and TakeCell has to refuse them.
constexpr int SHORT_BITS = 4;
constexpr int LONG_BITS = 6;
constexpr int VERSION_BITS = 4;
constexpr int WORLD_BITS = 2;
// Sizes are stored less one, so three bits hold 1..8. That is more than the map has rows, hence
// the extra height check in ReadLevel.
constexpr int SIZE_BITS = 3;

// Item types of the pieces (the item code is the type + 1).
constexpr int HEDGEHOG_TYPE = 8;
constexpr int ANTEATER_TYPE = 9;
constexpr int STONE_TYPE = 13;

// CRC-24 of RFC 4880: it finds every change confined to 24 bits in a row, so any one
// mistyped character, and any two neighbours swapped.
std::uint32_t Crc24(const std::vector<std::uint8_t>& symbols) {
  std::uint32_t crc = 0xB704CEu;
  for (const std::uint8_t symbol : symbols) {
    // Each six-bit symbol enters as a whole byte with two zero bits on top, so the sum runs over
    // symbol values, not over the characters' own codes.
    crc ^= static_cast<std::uint32_t>(symbol) << 16;
    for (int bit = 0; bit < 8; ++bit) {
      crc <<= 1;
      // The polynomial is written without its top bit, so the bit that triggers the xor stays set
      // and drifts upwards. Only bit 24 is tested, and the mask on return drops the leftovers.
      if ((crc & 0x1000000u) != 0) crc ^= 0x864CFBu;
    }
  }
  return crc & 0xFFFFFFu;
}

// Packs values into six-bit symbols, highest bit first. Put(1, 4) followed by Put(0, 2) fills one
// symbol with 000100, which is 4, the letter E. Bits not yet written in the last symbol stay zero,
// and these are the fill that OnlyFillLeft expects.
class BitWriter {
 public:
  void Put(std::uint32_t value, int bits) {
    for (int bit = bits - 1; bit >= 0; --bit) {
      if (_used == SYMBOL_BITS || _symbols.empty()) {
        _symbols.push_back(0);
        _used = 0;
      }
      _symbols.back() = static_cast<std::uint8_t>(_symbols.back() | ((value >> bit) & 1u) << (SYMBOL_BITS - 1 - _used));
      ++_used;
    }
  }
  const std::vector<std::uint8_t>& Symbols() const { return _symbols; }

 private:
  std::vector<std::uint8_t> _symbols;
  int _used = 0;
};

class BitReader {
 public:
  // Keeps a reference, not a copy, so the symbols must outlive the reader.
  explicit BitReader(const std::vector<std::uint8_t>& symbols) : _symbols(symbols) {}

  // Nothing when the bits run out.
  std::optional<std::uint32_t> Take(int bits) {
    // Tested before anything is read, so a Take that fails leaves the position where it was.
    if (_position + static_cast<std::size_t>(bits) > _symbols.size() * SYMBOL_BITS) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < bits; ++i, ++_position) {
      const std::uint8_t symbol = _symbols[_position / SYMBOL_BITS];
      value = value << 1 | ((symbol >> (SYMBOL_BITS - 1 - _position % SYMBOL_BITS)) & 1u);
    }
    return value;
  }
  // Whether all that is left is the zeros that fill the last character.
  bool OnlyFillLeft() {
    const std::size_t left = _symbols.size() * SYMBOL_BITS - _position;
    // Six or more bits left mean at least one whole character too many. With none left, Take(0)
    // yields 0 and the test passes.
    if (left >= SYMBOL_BITS) return false;
    const std::optional<std::uint32_t> fill = Take(static_cast<int>(left));
    return fill && *fill == 0;
  }

 private:
  const std::vector<std::uint8_t>& _symbols;
  std::size_t _position = 0;
};

bool IsFruit(int top) { return top >= Tile::FRUIT_FIRST && top <= Tile::FRUIT_LAST; }

// The item code of the piece that shows a top code (0: none).
int ItemCode(int top, int look) {
  if (top == Tile::STONE) return STONE_TYPE + 1;
  if (IsFruit(top)) return look + 1;
  if (top == Tile::HEDGEHOG) return HEDGEHOG_TYPE + 1;
  // Anteater types run in the same order as their codes: ANTEATER_LEFT, code 10, gives 9 + 2 + 1 =
  // 12, which is type 11 plus one.
  if (top >= Tile::ANTEATER_RIGHT && top <= Tile::ANTEATER_DOWN) return ANTEATER_TYPE + (top - Tile::ANTEATER_RIGHT) + 1;
  return 0;
}

// Expects top 0..11 and bottom 0..5, which Loadable has checked for Encode. Put keeps only the low
// bits of a larger value, so a code out of range would silently become another cell.
void PutCell(BitWriter& bits, int top, int bottom) {
  if (top == Tile::NOTHING && bottom == 0) {
    bits.Put(0, 1);
  } else if (bottom == 0 || top == Tile::NOTHING) {
    bits.Put(0b10, 2);
    // A stone on a plain floor is 2 - 1 = 1, and mud with nothing on it is 11 - 1 + 1 = 11, the
    // first value after the tops.
    bits.Put(static_cast<std::uint32_t>(bottom == 0 ? top - 1 : TOPS - 1 + bottom), SHORT_BITS);
  } else {
    bits.Put(0b11, 2);
    // The first fruit, top 3, on mud, floor 1, gives 2 x 5 + 0 = 10.
    bits.Put(static_cast<std::uint32_t>((top - 1) * FLOORS + bottom - 1), LONG_BITS);
  }
}

struct Cell {
  int top;
  int bottom;
};

// Nothing, with the reason in why, when the bits run out or name no cell.
std::optional<Cell> TakeCell(BitReader& bits, std::string& why) {
  // Set in advance for each early return below. It means something only when no cell comes back.
  why = "the code ends inside its board";
  const std::optional<std::uint32_t> first = bits.Take(1);
  if (!first) return std::nullopt;
  if (*first == 0) return Cell{Tile::NOTHING, 0};
  const std::optional<std::uint32_t> longForm = bits.Take(1);
  const std::optional<std::uint32_t> value = longForm ? bits.Take(*longForm == 0 ? SHORT_BITS : LONG_BITS) : std::nullopt;
  if (!value) return std::nullopt;
  const int v = static_cast<int>(*value);
  // Undoes PutCell's short form: 1 is top 2 on a plain floor, 11 is nothing on floor 1.
  if (*longForm == 0) return v < TOPS ? Cell{v + 1, 0} : Cell{Tile::NOTHING, v - TOPS + 1};
  if (v >= TOPS * FLOORS) {
    why = "the code holds a cell the game does not know";
    return std::nullopt;
  }
  // 10 splits into 10 / 5 + 1 = 3 for the top and 10 % 5 + 1 = 1 for the floor.
  return Cell{v / FLOORS + 1, v % FLOORS + 1};
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view SPACE = " \t\r\n";
  const std::size_t first = text.find_first_not_of(SPACE);
  // Text of blanks alone becomes empty, which CheckedSymbols reports as such. Blanks inside the
  // code are kept and refused there as unknown characters.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

bool Loadable(int world, const LevelRecord& level) {
  // The dimensions are tested before they are multiplied, so the product stays small, and the
  // board is known to be long enough before the loop reads it.
  if (world < 0 || world >= WORLDS || level.dimx < 1 || level.dimx > Board::MAP_COLUMNS || level.dimy < 1 ||
      level.dimy > Board::MAP_ROWS || level.board.size() < static_cast<std::size_t>(2 * level.dimx * level.dimy)) {
    return false;
  }
  for (int r = 0; r < level.dimy; ++r) {
    for (int c = 0; c < level.dimx; ++c) {
      const int second = level.SecondNumber(c, r);
      // Each code sits in four bits and could reach 15, but the cell forms have room only for tops
      // up to 11 and floors up to 5.
      if ((second & 15) > Tile::ANTEATER_DOWN || ((second >> 4) & 15) > Tile::ARROW_DOWN) return false;
    }
  }
  return true;
}

// The characters' values; nothing when one is not of the alphabet.
std::optional<std::vector<std::uint8_t>> Symbols(std::string_view text) {
  std::vector<std::uint8_t> symbols;
  for (const char character : text) {
    // A character's place in the alphabet is its value: A is 0, the underscore 63.
    const std::size_t value = ALPHABET.find(character);
    if (value == std::string_view::npos) return std::nullopt;
    symbols.push_back(static_cast<std::uint8_t>(value));
  }
  return symbols;
}

// The characters before the checksum, or the reason the text is no code.
std::variant<std::vector<std::uint8_t>, std::string> CheckedSymbols(std::string_view code) {
  using namespace std::string_literals;
  if (code.empty()) return "the code is empty"s;
  // Comes before the characters are looked up, so a huge paste is turned away without building its
  // symbols.
  if (code.size() > static_cast<std::size_t>(LevelCode::MAX_LENGTH)) {
    return "the code has " + std::to_string(code.size()) + " characters, a level's has at most " +
           std::to_string(LevelCode::MAX_LENGTH);
  }
  std::optional<std::vector<std::uint8_t>> symbols = Symbols(code);
  if (!symbols) return "the code holds a character no code has"s;
  // The shortest code: a 1 x 1 board of one empty cell.
  if (symbols->size() < 3 + CHECKSUM_SYMBOLS) return "the code is too short"s;
  std::uint32_t given = 0;
  for (std::size_t i = symbols->size() - CHECKSUM_SYMBOLS; i < symbols->size(); ++i) {
    // Puts the four checksum symbols back into 24 bits, the highest first, as Signed wrote them.
    given = given << SYMBOL_BITS | (*symbols)[i];
  }
  symbols->resize(symbols->size() - CHECKSUM_SYMBOLS);
  if (Crc24(*symbols) != given) return "the code's checksum does not match: a character is wrong, missing or extra"s;
  return std::move(*symbols);
}

// Reads the header and the cells into decoded; the reason when they are not a level's.
std::string ReadLevel(BitReader& bits, DecodedLevel& decoded) {
  // The header takes 4 + 2 + 3 + 3 = 12 bits and CheckedSymbols lets through at least three
  // symbols, 18 bits, so the header's Takes can be used untested. The version comes first because
  // the meaning of all later bits depends on it.
  const std::uint32_t version = *bits.Take(VERSION_BITS);
  if (version != LevelCode::VERSION) {
    return "the code is of version " + std::to_string(version) + "; this game reads version " +
           std::to_string(LevelCode::VERSION);
  }
  decoded.world = static_cast<int>(*bits.Take(WORLD_BITS));
  if (decoded.world >= WORLDS) return "the code names world " + std::to_string(decoded.world) + ", not 0..2";
  LevelRecord& level = decoded.record;
  level.dimx = static_cast<int>(*bits.Take(SIZE_BITS)) + 1;
  level.dimy = static_cast<int>(*bits.Take(SIZE_BITS)) + 1;
  if (level.dimy > Board::MAP_ROWS) {
    return "the code's board is " + std::to_string(level.dimy) + " rows high, not 1.." + std::to_string(Board::MAP_ROWS);
  }
  // Centres the board, with one-based row and column in the high and low four bits. On the 8 x 6
  // map a board 5 wide and 4 high gets column 3 / 2 + 1 = 2 and row 2 / 2 + 1 = 2, so 0x22.
  level.firsttile = ((Board::MAP_ROWS - level.dimy) / 2 + 1) << 4 | ((Board::MAP_COLUMNS - level.dimx) / 2 + 1);
  std::array<int, FRUIT_KINDS> looks{-1, -1, -1, -1};
  for (int i = 0; i < level.dimx * level.dimy; ++i) {
    std::string why;
    const std::optional<Cell> cell = TakeCell(bits, why);
    if (!cell) return why;
    int fruitLook = 0;
    if (IsFruit(cell->top)) {
      // A reference, so the look read at the first fruit of a kind is kept for the later ones,
      // which carry no look bits.
      int& kindLook = looks[static_cast<std::size_t>(cell->top - Tile::FRUIT_FIRST)];
      if (kindLook < 0) {
        const std::optional<std::uint32_t> look = bits.Take(LOOK_BITS);
        if (!look) return "the code ends inside its board";
        kindLook = static_cast<int>(*look);
      }
      fruitLook = kindLook;
    }
    // The piece is derived from the top code, so the two cannot disagree.
    level.board.push_back(Board::MASK_DISPLAY_TILE | ItemCode(cell->top, fruitLook));
    level.board.push_back(cell->bottom << 4 | cell->top);
  }
  if (!bits.OnlyFillLeft()) return "the code goes on after its board";
  return {};
}

}  // namespace

namespace LevelCode {

std::string Encode(int world, const LevelRecord& level) {
  if (!Loadable(world, level)) return {};
  BitWriter bits;
  bits.Put(VERSION, VERSION_BITS);
  bits.Put(static_cast<std::uint32_t>(world), WORLD_BITS);
  bits.Put(static_cast<std::uint32_t>(level.dimx - 1), SIZE_BITS);
  bits.Put(static_cast<std::uint32_t>(level.dimy - 1), SIZE_BITS);
  std::array<bool, FRUIT_KINDS> lookGiven{};
  for (int r = 0; r < level.dimy; ++r) {
    for (int c = 0; c < level.dimx; ++c) {
      const int top = level.SecondNumber(c, r) & 15;
      // The look must follow its cell: the reader knows that look bits are due only once it has
      // seen a fruit kind for the first time.
      PutCell(bits, top, (level.SecondNumber(c, r) >> 4) & 15);
      if (IsFruit(top) && !lookGiven[static_cast<std::size_t>(top - Tile::FRUIT_FIRST)]) {
        lookGiven[static_cast<std::size_t>(top - Tile::FRUIT_FIRST)] = true;
        const int type = (level.FirstNumber(c, r) & Board::MASK_ITEM) - 1;
        // A fruit tile with no piece, type -1, or with a piece that is no fruit is written as look
        // 0, which keeps the value within three bits.
        bits.Put(static_cast<std::uint32_t>(type >= 0 && type < FRUIT_LOOKS ? type : 0), LOOK_BITS);
      }
    }
  }
  std::string body;
  for (const std::uint8_t symbol : bits.Symbols()) body += ALPHABET[symbol];
  return Signed(body);
}

std::string Signed(std::string_view body) {
  const std::optional<std::vector<std::uint8_t>> symbols = Symbols(body);
  if (!symbols) return {};
  const std::uint32_t crc = Crc24(*symbols);
  std::string code(body);
  // Highest six bits first: i = 3 takes bits 18..23, i = 0 takes bits 0..5.
  for (int i = CHECKSUM_SYMBOLS - 1; i >= 0; --i) code += ALPHABET[(crc >> (SYMBOL_BITS * i)) & 63u];
  return code;
}

LevelCodeResult Decode(std::string_view text) {
  std::variant<std::vector<std::uint8_t>, std::string> checked = CheckedSymbols(Trimmed(text));
  if (const std::string* why = std::get_if<std::string>(&checked)) return {std::nullopt, *why};
  // Refers into checked, and the reader refers to it in turn, so checked must stay alive and
  // unchanged until the board is read.
  const std::vector<std::uint8_t>& symbols = std::get<std::vector<std::uint8_t>>(checked);
  BitReader bits(symbols);
  DecodedLevel decoded;
  if (std::string why = ReadLevel(bits, decoded); !why.empty()) return {std::nullopt, std::move(why)};
  // The scenery follows from the checksum, so that one code always looks the same.
  const std::uint32_t crc = Crc24(symbols);
  // Runs only on a fully read board, because the world chooses the range of presets. The
  // checksum's remainder picks the preset and its bit 12 the last argument.
  LevelDressing::Dress(decoded.record, decoded.world,
                       static_cast<int>(crc % static_cast<std::uint32_t>(LevelDressing::PresetCount(decoded.world))),
                       (crc >> 12 & 1u) != 0);
  return {std::move(decoded), {}};
}

}  // namespace LevelCode
