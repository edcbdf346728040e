// The level document: {"levels":[record, ...]}. Every record is checked when it is read,
// so a malformed record is refused with a message naming its index and member instead of
// letting the board read past its data: tile codes the rules know, "moves" in 0..999 and
// "solution" made of directions 0..3.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/LevelRecord.h"

class LevelDocument {
 public:
  // Far beyond any level's minimum; a larger "moves" is a fault in the data.
  static constexpr int MAX_MOVES = 999;

  struct Entry {
    std::optional<LevelRecord> record;
    std::string error;  // empty when the record is valid
  };

  // A text that is not JSON or has no "levels" array gives a document with Error() set.
  static LevelDocument Parse(std::string_view text);
  // Reads one record; the error reads like: level 4: member "dimx" is 9, must be 1..8
  static Entry ReadRecord(const nlohmann::json& value, int index);

  bool Ok() const { return _error.empty(); }
  const std::string& Error() const { return _error; }
  int Count() const { return static_cast<int>(_entries.size()); }
  // The record of level index, or nullptr when the index is out of range or the record invalid.
  const LevelRecord* Level(int index) const;
  // Why level index was refused; empty when it is valid.
  const std::string& LevelError(int index) const;

 private:
  std::string _error;
  std::vector<Entry> _entries;
};

// The record as a JSON object with its members in the document's usual order.
std::string LevelRecordToJson(const LevelRecord& level);
