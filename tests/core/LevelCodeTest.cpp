// Level codes: every shipped level and thousands of random boards come back as the same board,
// and no damaged or hostile text gives anything but a refusal with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Board.h"
#include "core/LevelDocument.h"
#include "core/codes/LevelCode.h"
#include "core/generator/LevelDressing.h"
#include "tests/core/BoardPicture.h"
#include "tests/core/CaseName.h"

namespace {

// A character's position is its six-bit value: A is 0, B is 1, _ is 63. SignedCode writes its
// codes with this table and the damage tests draw their wrong characters from it, so the order
// must match the one LevelCode uses.
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// A file that cannot be opened gives an empty string, not an error, so the callers' own checks
// have to notice it.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parsed on the first call and kept until the program ends, so the tests share one document and
// may hold references into it.
const LevelDocument& Shipped() {
  static const LevelDocument document =
      LevelDocument::Parse(ReadFile(std::filesystem::path(PAIRADISE_SOURCE_CONTENT_DIR) / "levels" / "levels.json"));
  return document;
}

// Each world has 21 levels in a row: index 20 is in world 0, 21 in world 1 and 62, the last, in
// world 2.
int WorldOf(int index) { return index / 21; }

// Where the game puts a board of this size, and the floor look every level uses.
LevelRecord Centred(LevelRecord level) {
  // The row goes in the high four bits and the column in the low four. Each is half the free space
  // plus 1, and the division rounds down, so an odd spare row or column falls after the board.
  level.firsttile = ((Board::MAP_ROWS - level.dimy) / 2 + 1) << 4 | ((Board::MAP_COLUMNS - level.dimx) / 2 + 1);
  // Even entries are the tiles' first numbers. Decoded boards carry this bit on every tile, so a
  // board built without it would not compare equal.
  for (std::size_t i = 0; i < level.board.size(); i += 2) level.board[i] |= Board::MASK_DISPLAY_TILE;
  return level;
}

// The record as the level document would read it back, or its reason.
std::string ValidationError(const LevelRecord& level) {
  return LevelDocument::ReadRecord(nlohmann::json::parse(LevelRecordToJson(level)), 0).error;
}

// Every piece is the one its top code calls for, as the game's levels keep them.
void ExpectPiecesAgree(const LevelRecord& level) {
  for (int r = 0; r < level.dimy; ++r) {
    for (int c = 0; c < level.dimx; ++c) {
      const int top = level.SecondNumber(c, r) & 15;
      // The item is stored one higher than its type, so a tile without an item gives -1, which is
      // also what ItemType returns for walls and empty tiles.
      const int type = (level.FirstNumber(c, r) & Board::MASK_ITEM) - 1;
      // A fruit's look is free within 0 to 7 and need not follow from its top code; the other
      // pieces have one fixed type.
      if (top >= Tile::FRUIT_FIRST && top <= Tile::FRUIT_LAST) {
        EXPECT_TRUE(type >= 0 && type <= 7) << "fruit at " << c << "," << r;
      } else {
        EXPECT_EQ(type, BoardPicture::ItemType(top)) << "tile " << c << "," << r;
      }
    }
  }
}

DecodedLevel DecodeOrFail(const std::string& code) {
  const LevelCodeResult result = LevelCode::Decode(code);
  // ASSERT_TRUE cannot be used in a function that returns a value. The check is recorded as failed
  // and an empty level is returned, so the caller goes on without reading an absent one.
  EXPECT_TRUE(result.level.has_value()) << code << ": " << result.error;
  return result.level.value_or(DecodedLevel{});
}

// The decorations are one of the world's presets laid around this board, as the shipped
// levels' are, each naming a template the world has.
void ExpectDressedLikeAShippedLevel(const DecodedLevel& decoded) {
  bool matched = false;
  // The code stores no preset, so each one is laid on a copy in both orientations until the
  // decorations of the decoded level turn up.
  for (int preset = 0; preset < LevelDressing::PresetCount(decoded.world) && !matched; ++preset) {
    for (const bool mirrored : {false, true}) {
      LevelRecord dressed = decoded.record;
      LevelDressing::Dress(dressed, decoded.world, preset, mirrored);
      matched = matched || (dressed.bottomitems == decoded.record.bottomitems && dressed.freeitems == decoded.record.freeitems);
    }
  }
  EXPECT_TRUE(matched);
  for (const std::vector<int>* list : {&decoded.record.bottomitems, &decoded.record.freeitems}) {
    // Decorations are stored as groups of three numbers with the template's number last, so 2, 5,
    // 8 and so on are looked up. Number 4 in world 1 needs the file "World1 Item 4.json".
    for (std::size_t i = 2; i < list->size(); i += 3) {
      const std::string name = "World" + std::to_string(decoded.world) + " Item " + std::to_string((*list)[i]) + ".json";
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(PAIRADISE_SOURCE_CONTENT_DIR) / "prefabs" / name)) << name;
    }
  }
}

TEST(LevelCode, EveryShippedLevelComesBackAsTheSameBoardNewlyDressed) {
  ASSERT_TRUE(Shipped().Ok()) << Shipped().Error();
  ASSERT_EQ(Shipped().Count(), 63);
  std::vector<std::size_t> lengths;
  for (int index = 0; index < Shipped().Count(); ++index) {
    SCOPED_TRACE("level " + std::to_string(index));
    ASSERT_NE(Shipped().Level(index), nullptr);
    const LevelRecord& shipped = *Shipped().Level(index);
    const std::string code = LevelCode::Encode(WorldOf(index), shipped);
    const DecodedLevel decoded = DecodeOrFail(code);
    EXPECT_EQ(decoded.world, WorldOf(index));
    EXPECT_EQ(decoded.record.dimx, shipped.dimx);
    EXPECT_EQ(decoded.record.dimy, shipped.dimy);
    EXPECT_EQ(decoded.record.firsttile, shipped.firsttile);
    EXPECT_EQ(decoded.record.board, shipped.board);
    // Moves and solution are not part of a code, so a decoded level comes without them even when
    // the shipped record has both.
    EXPECT_EQ(decoded.record.moves, 0);
    EXPECT_TRUE(decoded.record.solution.empty());
    EXPECT_EQ(ValidationError(decoded.record), "");
    ExpectDressedLikeAShippedLevel(decoded);
    // Encoding the decoded level again must give the same text, so a board has one code however
    // often it is passed on.
    EXPECT_EQ(LevelCode::Encode(decoded.world, decoded.record), code);
    lengths.push_back(code.size());
  }
  EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), 40u);
}

// Codes already passed on must keep opening the same boards, whatever the format grows into.
TEST(LevelCode, CodesPassedOnOpenTheirLevels) {
  // Written out as fixed text, not made with Encode: a change made to Encode and Decode alike
  // would still pass the round trips but fail here.
  const std::pair<const char*, int> published[] = {
      {"EhBEBEmLKv", 0}, {"FrixGAgIlkYK149NVt", 30}, {"G1QQEECOoImVWSAmWo4pAQwkEBAAW3i9", 62}};
  for (const auto& [code, index] : published) {
    const DecodedLevel decoded = DecodeOrFail(code);
    EXPECT_EQ(decoded.world, WorldOf(index));
    EXPECT_EQ(decoded.record.board, Shipped().Level(index)->board) << code;
  }
}

// The levels' README lists every level's code for players to pass on; each must open its level.
TEST(LevelCode, TheCodesInTheLevelsReadmeOpenTheirLevels) {
  std::istringstream lines(ReadFile(std::filesystem::path(PAIRADISE_SOURCE_CONTENT_DIR) / "levels" / "README.md"));
  int listed = 0;
  bool inCodes = false;
  for (std::string line; std::getline(lines, line);) {
    // Any second-level heading switches the flag, so tables in the README's other sections are
    // passed over.
    if (line.rfind("## ", 0) == 0) inCodes = line == "## Codes";
    const std::size_t open = line.find('`');
    // Rows without a backtick, such as a table's head and its rule, must be skipped before stoi,
    // which throws on text that does not start with a number.
    if (!inCodes || line.rfind("| ", 0) != 0 || open == std::string::npos) continue;
    // Reading starts after "| " and stops at the first character that is not a digit, so "| 12 |
    // ..." gives 12.
    const int index = std::stoi(line.substr(2));
    const std::string code = line.substr(open + 1, line.find('`', open + 1) - open - 1);
    SCOPED_TRACE(line);
    // Rows must run 0, 1, 2 and so on, so a missing, repeated or misplaced level fails at its own
    // row.
    ASSERT_EQ(index, listed);
    ASSERT_NE(Shipped().Level(index), nullptr);
    EXPECT_EQ(DecodeOrFail(code).record.board, Shipped().Level(index)->board);
    ++listed;
  }
  EXPECT_EQ(listed, Shipped().Count()) << "run tools/levels/write-readme.sh";
}

// Random boards of every size, every (top, bottom) pair and every fruit look.
TEST(LevelCode, RandomBoardsComeBackAsTheSameBoard) {
  // The fixed seed repeats the same boards on each run, though the standard lets distributions
  // give other values in another library.
  std::mt19937 random(25);
  for (int round = 0; round < 4000; ++round) {
    LevelRecord level;
    level.dimx = std::uniform_int_distribution<int>(1, 8)(random);
    level.dimy = std::uniform_int_distribution<int>(1, 6)(random);
    const int world = std::uniform_int_distribution<int>(0, 2)(random);
    // One look per fruit kind for the whole board, because a code keeps only one; looks drawn per
    // tile would not come back the same.
    int looks[4];
    for (int& look : looks) look = std::uniform_int_distribution<int>(0, 7)(random);
    // Half the cells empty and plain, as on a real board, so both cell lengths are common.
    for (int i = 0; i < level.dimx * level.dimy; ++i) {
      const bool empty = random() % 2 == 0;
      const int top = empty ? 0 : std::uniform_int_distribution<int>(0, Tile::ANTEATER_DOWN)(random);
      const int bottom = empty ? 0 : std::uniform_int_distribution<int>(0, Tile::ARROW_DOWN)(random);
      const bool fruit = top >= Tile::FRUIT_FIRST && top <= Tile::FRUIT_LAST;
      // With look 5 for the first fruit kind, such a fruit on mud is stored as 6 and 1 << 4 | 3 =
      // 19; Centred then adds the display bit to the 6.
      level.board.push_back(fruit ? looks[top - Tile::FRUIT_FIRST] + 1 : BoardPicture::ItemType(top) + 1);
      level.board.push_back(bottom << 4 | top);
    }
    level = Centred(level);
    SCOPED_TRACE("round " + std::to_string(round) + ": " + LevelRecordToJson(level));
    const std::string code = LevelCode::Encode(world, level);
    ASSERT_LE(code.size(), static_cast<std::size_t>(LevelCode::MAX_LENGTH));
    const DecodedLevel decoded = DecodeOrFail(code);
    ASSERT_EQ(decoded.world, world);
    ASSERT_EQ(decoded.record.board, level.board);
    ASSERT_EQ(ValidationError(decoded.record), "");
  }
}

TEST(LevelCode, PiecesFollowTheTopCodesAndEachFruitKindKeepsOneLook) {
  // Three tiles per row, so tile 3 is the second row's first and its numbers start at board[2 *
  // 3]. The four first numbers changed below disagree with their top codes or with each other, and
  // decoding must settle them.
  LevelRecord level = Centred(BoardPicture::Level({"a. #. o~", "a. R> b."}));
  level.board[0] = 0x80 | 6;              // the first a: look 5
  level.board[2 * 3] = 0x80 | 2;          // the second a: look 1, which the code does not keep
  level.board[2 * 2] = 0x80 | 1;          // a stone with a fruit's piece
  level.board[2 * 1] = 0x80 | 0x40 | 9;   // a wall with a hedgehog's piece and the unread wall bit
  const DecodedLevel decoded = DecodeOrFail(LevelCode::Encode(0, level));
  ExpectPiecesAgree(decoded.record);
  EXPECT_EQ(decoded.record.board[0], 0x80 | 6);
  // The second a takes the look of the first, since a kind's look is stored once, where the kind
  // first appears.
  EXPECT_EQ(decoded.record.board[2 * 3], 0x80 | 6);
  EXPECT_EQ(decoded.record.board[2 * 1], 0x80);
  // The stone's item is made again from its top code: type 13 plus one is 14, whatever the record
  // held.
  EXPECT_EQ(decoded.record.board[2 * 2], 0x80 | 14);
}

struct LengthCase {
  const char* name;
  std::vector<std::string> rows;
  std::size_t length;
};

std::vector<std::string> Rows(const std::string& row, int count) { return std::vector<std::string>(count, row); }

class LevelCodeLength : public testing::TestWithParam<LengthCase> {};

TEST_P(LevelCodeLength, OfAFullBoard) {
  const std::string code = LevelCode::Encode(2, Centred(BoardPicture::Level(GetParam().rows)));
  EXPECT_EQ(code.size(), GetParam().length) << code;
  EXPECT_TRUE(DecodeOrFail(code).record.dimx == 8);
}

// Working for the lengths: the header takes 12 bits, an empty plain cell 1, a piece on a plain
// floor or a bare special floor 6, a piece on a special floor 8, and each fruit kind 3 more for
// its look. Six bits make a character and the checksum adds four. Empty: 12 + 48 = 60 bits, 10 + 4
// = 14. Busy: 12 + 7 + 41 * 6 + 12 = 277 bits, 47 + 4 = 51. Longest: 12 + 48 * 8 + 12 = 408 bits,
// 68 + 4 = 72.
INSTANTIATE_TEST_SUITE_P(
    LevelCode, LevelCodeLength,
    testing::Values(
        LengthCase{"Empty", Rows(".. .. .. .. .. .. .. ..", 6), 14},
        // Walls round the edge, eight fruits, stones, a hedgehog, anteaters, mud and arrows.
        LengthCase{"Busy", {"#. #. #. #. #. #. #. #.", "#. a. .~ o. b. .> R. #.", "#. .. H. .. c. .. a. #.",
                            "#. b. .. o. .^ d. .. #.", "#. c. .. .~ .. U. d. #.", "#. #. #. #. #. #. #. #."}, 51},
        // Every cell a piece on a floor that is not plain: the longest an 8 x 6 board can be.
        LengthCase{"Longest", {"a~ b> c^ d< av b~ c> d^", "a< bv c~ d> a^ b< cv d~", "a~ b> c^ d< av b~ c> d^",
                               "a< bv c~ d> a^ b< cv d~", "a~ b> c^ d< av b~ c> d^", "a< bv c~ d> a^ b< cv d~"},
                   static_cast<std::size_t>(LevelCode::MAX_LENGTH)}),
    CaseName<LengthCase>);

TEST(LevelCode, NoCodeIsAsLongAsEighty) { EXPECT_LT(LevelCode::MAX_LENGTH, 80); }

struct UnfitCase {
  const char* name;
  int world;
  int dimx;
  int dimy;
  int second;  // of every tile
  // How many numbers are cut off the end of an otherwise full board.
  int missingNumbers;
};

class LevelCodeUnfit : public testing::TestWithParam<UnfitCase> {};

TEST_P(LevelCodeUnfit, LevelGivesNoCode) {
  const UnfitCase& c = GetParam();
  LevelRecord level;
  level.dimx = c.dimx;
  level.dimy = c.dimy;
  const int tiles = std::max(0, c.dimx * c.dimy);
  for (int i = 0; i < tiles; ++i) level.board.insert(level.board.end(), {0x80, c.second});
  // The smaller of the two counts is taken because the size is unsigned: taking 1 from an empty
  // board would wrap round to a huge size.
  level.board.resize(level.board.size() - static_cast<std::size_t>(std::min<int>(c.missingNumbers, static_cast<int>(level.board.size()))));
  EXPECT_EQ(LevelCode::Encode(c.world, level), "");
}

// Each case steps just outside one limit: worlds 0 to 2, 1 to 8 columns, 1 to 6 rows, two numbers
// per tile, top codes up to 11 and floors up to 5. 0x60 is floor 6 with nothing on it.
INSTANTIATE_TEST_SUITE_P(LevelCode, LevelCodeUnfit,
                         testing::Values(UnfitCase{"WorldBelow", -1, 3, 2, 0, 0}, UnfitCase{"WorldAbove", 3, 3, 2, 0, 0},
                                         UnfitCase{"NoColumns", 0, 0, 2, 0, 0}, UnfitCase{"NineColumns", 0, 9, 2, 0, 0},
                                         UnfitCase{"NoRows", 0, 3, 0, 0, 0}, UnfitCase{"SevenRows", 0, 3, 7, 0, 0},
                                         UnfitCase{"BoardCutShort", 0, 3, 2, 0, 1}, UnfitCase{"UnknownTop", 0, 3, 2, 12, 0},
                                         UnfitCase{"UnknownBottom", 0, 3, 2, 0x60, 0}),
                         CaseName<UnfitCase>);

// Codes of the shortest, a middling, the longest shipped level and the longest 8 x 6 board.
std::vector<std::string> SampleCodes() {
  std::vector<std::string> codes;
  for (const int index : {0, 30, 62}) codes.push_back(LevelCode::Encode(WorldOf(index), *Shipped().Level(index)));
  codes.push_back(LevelCode::Encode(1, Centred(BoardPicture::Level(Rows("a~ b> c^ d< av b~ c> d^", 6)))));
  return codes;
}

// A refusal needs both halves: no level, and a reason to show the player.
void ExpectRefused(const std::string& code) {
  const LevelCodeResult result = LevelCode::Decode(code);
  EXPECT_FALSE(result.level.has_value()) << "accepted " << code;
  EXPECT_FALSE(result.error.empty()) << code;
}

// One changed character touches at most six neighbouring bits, and a 24-bit CRC catches any change
// that lies within 24 bits in a row, so this holds for every position and not just by luck.
TEST(LevelCodeDamage, EveryCharacterChangedToAnyOtherIsRefused) {
  for (const std::string& code : SampleCodes()) {
    for (std::size_t i = 0; i < code.size(); ++i) {
      for (const char other : ALPHABET) {
        if (other == code[i]) continue;
        std::string damaged = code;
        damaged[i] = other;
        ExpectRefused(damaged);
      }
    }
  }
}

TEST(LevelCodeDamage, NeighboursSwappedAreRefused) {
  for (const std::string& code : SampleCodes()) {
    for (std::size_t i = 0; i + 1 < code.size(); ++i) {
      // Swapping two equal characters leaves the code as it was, and it would rightly be accepted.
      if (code[i] == code[i + 1]) continue;
      std::string damaged = code;
      std::swap(damaged[i], damaged[i + 1]);
      ExpectRefused(damaged);
    }
  }
}

TEST(LevelCodeDamage, EveryTruncationAndEveryExtraCharacterIsRefused) {
  for (int index = 0; index < Shipped().Count(); ++index) {
    const std::string code = LevelCode::Encode(WorldOf(index), *Shipped().Level(index));
    for (std::size_t length = 0; length < code.size(); ++length) ExpectRefused(code.substr(0, length));
    for (const char extra : ALPHABET) {
      // A is worth 0, so an extra A adds nothing but zero bits; it must be refused at either end
      // like any other character.
      ExpectRefused(code + extra);
      ExpectRefused(extra + code);
    }
  }
}

struct TextCase {
  const char* name;
  // A std::string and not a const char*, so that NulInside keeps its zero byte and the characters
  // after it.
  std::string text;
};

class LevelCodeForeign : public testing::TestWithParam<TextCase> {};

TEST_P(LevelCodeForeign, TextIsRefused) { ExpectRefused(GetParam().text); }

std::string Level0() { return LevelCode::Encode(0, *Shipped().Level(0)); }
// Puts the text in the middle of a good code, away from the ends where spaces and line breaks are
// allowed.
std::string WithInside(const std::string& inserted) {
  std::string code = Level0();
  return code.insert(code.size() / 2, inserted);
}

// The signs +, / and = belong to ordinary Base64 but not to this alphabet, so codes must not be
// passed through a decoder that also takes those.
INSTANTIATE_TEST_SUITE_P(
    LevelCode, LevelCodeForeign,
    testing::Values(TextCase{"Empty", ""}, TextCase{"OnlySpaces", " \t\r\n "}, TextCase{"Plus", WithInside("+")},
                    TextCase{"Slash", WithInside("/")}, TextCase{"Padding", Level0() + "=="},
                    TextCase{"SpaceInside", WithInside(" ")}, TextCase{"NulInside", WithInside(std::string(1, '\0'))},
                    TextCase{"NotAscii", WithInside("\xc3\xa9")}, TextCase{"HighByte", WithInside("\xff")},
                    TextCase{"Link", "https://example.org/?code=" + Level0()}, TextCase{"Json", "{\"levels\":[]}"},
                    TextCase{"Huge", std::string(1'000'000, 'A')},
                    TextCase{"JustTooLong", std::string(static_cast<std::size_t>(LevelCode::MAX_LENGTH) + 1, 'B')},
                    TextCase{"ShortestLooking", "AAAAAAA"}, TextCase{"LowerCased", [] {
                               std::string code = Level0();
                               // Upper and lower case are different values, E being 4 and e 30, so
                               // a code that lost its capitals is a damaged one.
                               std::transform(code.begin(), code.end(), code.begin(), [](char ch) { return static_cast<char>(std::tolower(ch)); });
                               return code;
                             }()}),
    CaseName<TextCase>);

TEST(LevelCode, SpacesAndLineBreaksAroundACodeAreIgnored) {
  EXPECT_EQ(DecodeOrFail("  " + Level0() + "\r\n").record.board, Shipped().Level(0)->board);
}

// Codes with a correct checksum written bit by bit here, to reach the refusals a checksum
// would otherwise hide.
class SignedCode {
 public:
  // Appends the lowest count bits of value, highest first, so Bits(0b10, 2) adds a 1 and then a 0.
  // Returning the object lets a code be written as one chain.
  SignedCode& Bits(std::uint32_t value, int count) {
    for (int bit = count - 1; bit >= 0; --bit) _bits.push_back((value >> bit & 1u) != 0);
    return *this;
  }
  // Header: version, world, width - 1, height - 1.
  SignedCode& Header(int version, int world, int dimx, int dimy) {
    // Sizes are stored less one, so three bits reach 1 to 8. Seven or eight rows and world 3
    // therefore fit in a header although no board may have them, and the decoder has to refuse
    // them itself.
    return Bits(static_cast<std::uint32_t>(version), 4).Bits(static_cast<std::uint32_t>(world), 2)
        .Bits(static_cast<std::uint32_t>(dimx - 1), 3).Bits(static_cast<std::uint32_t>(dimy - 1), 3);
  }
  std::string Text() const {
    // Rounds up to whole characters: 35 bits give (35 + 5) / 6 = 6 symbols, and the bit left over
    // stays 0.
    std::vector<std::uint8_t> symbols((_bits.size() + 5) / 6, 0);
    for (std::size_t i = 0; i < _bits.size(); ++i) {
      // The first bit of each six is worth 32 and the last 1, hence 5 - i % 6.
      if (_bits[i]) symbols[i / 6] = static_cast<std::uint8_t>(symbols[i / 6] | 1u << (5 - i % 6));
    }
    const std::uint32_t crc = Crc24(symbols);
    // The checksum is worked out before this loop, so it covers the symbols ahead of it and not
    // itself. Its 24 bits make four characters, highest six bits first.
    for (int i = 3; i >= 0; --i) symbols.push_back(static_cast<std::uint8_t>(crc >> (6 * i) & 63u));
    std::string text;
    for (const std::uint8_t symbol : symbols) text += ALPHABET[symbol];
    return text;
  }
  // RFC 4880's CRC-24 over the characters' values.
  static std::uint32_t Crc24(const std::vector<std::uint8_t>& bytes) {
    // The start value is not 0, so zero symbols at the front count too: from 0, any number of them
    // would leave the checksum at 0.
    std::uint32_t crc = 0xB704CE;
    for (const std::uint8_t byte : bytes) {
      crc ^= static_cast<std::uint32_t>(byte) << 16;
      // Bits shifted above the 24th stay in the 32-bit number but are never tested, and the mask
      // on return drops them.
      for (int i = 0; i < 8; ++i) crc = (crc << 1) ^ ((crc & 0x800000u) != 0 ? 0x864CFBu : 0u);
    }
    return crc & 0xFFFFFF;
  }

 private:
  std::vector<bool> _bits;
};

TEST(LevelCode, TheReferenceChecksumIsRfc4880s) {
  const std::string check = "123456789";
  // 0x21CF02 is the published check value of this CRC for the digits 1 to 9, so the checksum here
  // is proven apart from the game's own.
  EXPECT_EQ(SignedCode::Crc24(std::vector<std::uint8_t>(check.begin(), check.end())), 0x21CF02u);
  // Level 0, 5 x 2 in world 0: an empty row, then fruit, three empty, fruit.
  SignedCode level0;
  // An empty cell is a single 0. A piece on a plain floor is 10 and then its top code less one in
  // four bits, 3 - 1 = 2 here, and the first fruit of a kind adds its look in three. That makes 12
  // + 5 + 9 + 3 + 6 = 35 bits, 6 characters and 4 of checksum.
  level0.Header(1, 0, 5, 2).Bits(0, 5).Bits(0b10, 2).Bits(2, 4).Bits(0, 3).Bits(0, 3).Bits(0b10, 2).Bits(2, 4);
  EXPECT_EQ(level0.Text(), Level0());
}

struct SignedCase {
  const char* name;
  SignedCode code;
  const char* reason;  // a word of the refusal
};

class LevelCodeSigned : public testing::TestWithParam<SignedCase> {};

// These codes have a correct checksum, so the reason is compared as well: a refusal on other
// grounds would mean that the check meant here was not reached.
TEST_P(LevelCodeSigned, HostileCodeIsRefusedForItsReason) {
  const LevelCodeResult result = LevelCode::Decode(GetParam().code.Text());
  EXPECT_FALSE(result.level.has_value());
  EXPECT_NE(result.error.find(GetParam().reason), std::string::npos) << result.error;
}

SignedCode Header(int version, int world, int dimx, int dimy) { return SignedCode().Header(version, world, dimx, dimy); }

// The bit counts are chosen so that filling up the last character cannot hide the fault.
// CellCutShort and LookCutShort are 12 + 2 + 4 = 18 bits, exactly three characters, so no spare
// zeros can pass for the missing part. FillNotZero has 13 bits of board and sets the last of the
// five spare ones, and AnExtraCharacter needs a fourth character where three would do.
INSTANTIATE_TEST_SUITE_P(
    LevelCode, LevelCodeSigned,
    testing::Values(
        SignedCase{"VersionZero", Header(0, 0, 1, 1).Bits(0, 1), "version 0"},
        SignedCase{"NextVersion", Header(2, 0, 1, 1).Bits(0, 1), "version 2"},
        SignedCase{"WorldThree", Header(1, 3, 1, 1).Bits(0, 1), "world 3"},
        SignedCase{"SevenRows", Header(1, 0, 1, 7).Bits(0, 7), "7 rows"},
        SignedCase{"EightRows", Header(1, 0, 1, 8).Bits(0, 8), "8 rows"},
        SignedCase{"FirstUnknownPair", Header(1, 0, 1, 1).Bits(0b11, 2).Bits(55, 6), "does not know"},
        SignedCase{"LastUnknownPair", Header(1, 0, 1, 1).Bits(0b11, 2).Bits(63, 6), "does not know"},
        SignedCase{"BoardCutShort", Header(1, 0, 8, 6).Bits(0, 30), "ends inside"},
        SignedCase{"CellCutShort", Header(1, 0, 1, 1).Bits(0b11, 2).Bits(0, 4), "ends inside"},
        SignedCase{"LookCutShort", Header(1, 0, 1, 1).Bits(0b10, 2).Bits(2, 4), "ends inside"},
        SignedCase{"AnExtraCharacter", Header(1, 0, 1, 1).Bits(0, 1).Bits(0, 6), "goes on"},
        SignedCase{"FillNotZero", Header(1, 0, 1, 1).Bits(0, 1).Bits(1, 5), "goes on"}),
    CaseName<SignedCase>);

}  // namespace
