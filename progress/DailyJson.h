// daily.json, the daily record as text:
//
//   {
//     "days": {"2027-01-03": {"stars": 3, "moves": 7}},
//     "streak": {"current": 4, "best": 9, "lastSolved": "2027-01-03"},
//     "endless": {"highest": 3, "stars": [3, 2, 3]}
//   }
//
// Reading keeps all it can: a day or a number that is wrong (a wrong type, out of range) is
// dropped or mended and named in the problems, and the caller keeps the file aside. Members
// this version does not know are kept as they were, so a file from a later version loses
// nothing when this one writes it; inside a day, the streak or the road they are dropped.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "progress/DailyRecord.h"

struct DailyDocument {
  DailyRecord record;
  // Member name to its JSON text.
  std::map<std::string, std::string> otherMembers;

  bool operator==(const DailyDocument&) const = default;
};

struct DailyRead {
  DailyDocument document;
  // Empty when the text was a sound daily record.
  std::vector<std::string> problems;
};

namespace DailyJson {

DailyRead Parse(const std::string& text);
std::string Write(const DailyDocument& document);

}  // namespace DailyJson
