/*
 * Parses one language's JSON into a map of texts by key and answers lookups with pointers into
 * that map.
 */
#include "engine/text/TextTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine {

std::optional<TextTable> TextTable::Load(std::string_view code) {
  const std::string name = "text/" + std::string(code) + ".json";
  const auto text = Resources::Text(name);
  if (!text) {
    return std::nullopt;
  }
  // With exceptions switched off by the last argument, a syntax error comes back as a discarded
  // value.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Error("Texts \"" + name + "\" are not a JSON object of texts by key.");
    return std::nullopt;
  }
  TextTable table;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_string()) {
      Log::Error("Texts \"" + name + "\": the text of \"" + key + "\" is not a string.");
      // One bad member costs only its own key.
      continue;
    }
    table.texts_.emplace(key, value.get<std::string>());
  }
  return table;
}

// The pointer holds only as long as the table does.
const std::string* TextTable::Find(std::string_view key) const {
  const auto it = texts_.find(key);
  return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace Engine
