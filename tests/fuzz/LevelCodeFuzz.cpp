// libFuzzer target for the level code reader: any text must end in a level or a clean reason.
// The input is read as it is and, so that the search gets past the checksum, once more with a
// checksum made for it. Every level read must pass the level document's checks, load on the
// board of its world, have pieces that agree with their tiles, and come back the same from its
// own code.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/BasicBoard.h"
#include "core/LevelDocument.h"
#include "core/SilentBoardListener.h"
#include "core/codes/LevelCode.h"

#include <nlohmann/json.hpp>

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool SameLevel(const DecodedLevel& a, const DecodedLevel& b) {
  return a.world == b.world && LevelRecordToJson(a.record) == LevelRecordToJson(b.record);
}

void Check(std::string_view code) {
  const LevelCodeResult result = LevelCode::Decode(code);
  Require(result.level.has_value() != !result.error.empty());
  if (!result.level) return;
  const DecodedLevel& level = *result.level;
  Require(LevelDocument::ReadRecord(nlohmann::json::parse(LevelRecordToJson(level.record)), 0).error.empty());
  BasicBoard<SilentBoardListener> board(SilentBoardListener::Shared());
  Require(board.LoadLevel(level.record, level.world));
  for (int r = 0; r < level.record.dimy; ++r) {
    for (int c = 0; c < level.record.dimx; ++c) {
      const int top = level.record.SecondNumber(c, r) & 15;
      const int item = level.record.FirstNumber(c, r) & 63;
      Require(top >= Tile::FRUIT_FIRST && top <= Tile::FRUIT_LAST ? item >= 1 && item <= 8
                                                                  : (item == 0) == (top <= Tile::WALL));
    }
  }
  const std::string again = LevelCode::Encode(level.world, level.record);
  const LevelCodeResult reread = LevelCode::Decode(again);
  Require(reread.level.has_value() && SameLevel(*reread.level, level));
  Require(LevelCode::Encode(reread.level->world, reread.level->record) == again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text);
  if (size >= 4) {
    const std::string resigned = LevelCode::Signed(text.substr(0, size - 4));
    if (!resigned.empty()) Check(resigned);
  }
  return 0;
}
