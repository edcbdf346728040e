// One language's texts: content/text/<code>.json, a flat JSON object {"key": "text"}.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class TextTable {
 public:
  // Reads text/<code>.json; nothing (with an error logged) when it is missing or is not an
  // object. Members that are not strings are logged and skipped.
  static std::optional<TextTable> Load(std::string_view code);

  const std::string* Find(std::string_view key) const;
  std::size_t Size() const { return texts_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace Engine
