/*
 * Builds the text by appending to one string in a fixed order, with two local helpers turning
 * floats and booleans into JSON literals. An absent array entry is written as null, so an entry's
 * place in the JSON is its index in the record.
 */
#include "progress/SaveGameJson.h"

#include <cmath>

#include "lib/FloatText.h"

namespace {

std::string Float(float value) {
  if (!std::isfinite(value)) {
    return "null";
  }
  std::string text = Lib::FloatText(value, Lib::FloatStyle::Shortest);
  // Written as a whole number, a float would read back as an integer, and -0 as 0.
  if (text.find_first_of(".e") == std::string::npos) {
    // A text of "3" becomes "3.0", while "0.5" or "1e+20" already carries a mark and stays as it
    // is.
    text += ".0";
  }
  return text;
}

const char* Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string SaveGameToJson(const SaveGameData& data) {
  std::string json = "{\n";
  json += "  \"version\": " + Float(data.version) + ",\n";
  json += std::string("  \"adsRemoved\": ") + Bool(data.adsRemoved) + ",\n";
  json += std::string("  \"musicOn\": ") + Bool(data.musicOn) + ",\n";
  json += std::string("  \"soundOn\": ") + Bool(data.soundOn) + ",\n";
  json += "  \"lastLoadedLevel\": " + std::to_string(data.lastLoadedLevel) + ",\n";
  json += "  \"tutorialMask\": " + std::to_string(data.tutorialMask) + ",\n";
  json += "  \"levelSave\": [";
  for (std::size_t i = 0; i < data.levelSave.size(); ++i) {
    const auto& entry = data.levelSave[i];
    // The comma goes in front of every entry but the first, because JSON allows none after the
    // last.
    json += i == 0 ? "\n    " : ",\n    ";
    json += entry ? "{\"stars\": " + std::to_string(entry->stars) + "}" : "null";
  }
  json += "\n  ],\n  \"achievementStats\": [";
  for (std::size_t i = 0; i < data.achievementStats.size(); ++i) {
    const auto& entry = data.achievementStats[i];
    json += i == 0 ? "\n    " : ",\n    ";
    json += entry ? std::string("{\"unlocked\": ") + Bool(entry->unlocked) + ", \"value\": " + Float(entry->value) + "}"
                  : "null";
  }
  json += "\n  ]\n}\n";
  return json;
}
