// The content sources every content test reads: the folder, its JSON documents, its templates
// and the pictures sprites are made from.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace ContentSources {

inline const std::filesystem::path kContent = PAIRADISE_SOURCE_CONTENT_DIR;

// The document, or a discarded value when it does not parse (the callers name the file).
inline nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

inline nlohmann::json Template(const std::string& name) {
  return ReadJson(kContent / "prefabs" / (name + ".json"));
}

// Whether the sprite named "group/name" has a picture to be built from.
inline bool HasPicture(const std::string& sprite) {
  return std::filesystem::exists(kContent / "art" / (sprite + ".svg")) ||
         std::filesystem::exists(kContent / "art" / (sprite + ".jpg"));
}

}  // namespace ContentSources
