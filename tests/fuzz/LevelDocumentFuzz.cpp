// libFuzzer target for the level document reader: any text must end in a document or a
// clean error; every record it accepts must load on the board of each world or be refused
// by it, survive its own solution and every move, and write and read back to the same JSON.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/BasicBoard.h"
#include "core/LevelDocument.h"
#include "core/Move.h"
#include "core/SilentBoardListener.h"

namespace {

void Play(BasicBoard<SilentBoardListener>& board, eMove move) {
  board.Move(move);
  board.PostCheck();
  board.Match();
}

void CheckRoundTrip(const LevelRecord& record) {
  const std::string json = LevelRecordToJson(record);
  const LevelDocument again = LevelDocument::Parse("{\"levels\":[" + json + "]}");
  const LevelRecord* reread = again.Ok() ? again.Level(0) : nullptr;
  if (reread == nullptr || LevelRecordToJson(*reread) != json) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const LevelDocument document = LevelDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (int index = 0; index < document.Count(); ++index) {
    const LevelRecord* record = document.Level(index);
    if (record == nullptr) {
      if (document.LevelError(index).empty()) {
        std::abort();
      }
      continue;
    }
    CheckRoundTrip(*record);
    for (int world = 0; world < 3; ++world) {
      BasicBoard<SilentBoardListener> board(SilentBoardListener::Shared());
      if (!board.LoadLevel(*record, world)) {
        continue;
      }
      for (const int move : record->solution) {
        Play(board, static_cast<eMove>(move));
      }
      for (const eMove move : {eMove::RIGHT, eMove::UP, eMove::LEFT, eMove::DOWN}) {
        Play(board, move);
      }
    }
  }
  return 0;
}
