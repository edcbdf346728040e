// What the JSON fuzz targets share: the input read as JSON the way the game reads its
// content (no exceptions; a text that is not JSON is simply refused), and a log that stays
// quiet, since bad data is logged on every input and printing it would slow the fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace FuzzJson {

inline std::optional<nlohmann::json> Parse(const std::uint8_t* data, std::size_t size) {
  nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) {
    return std::nullopt;
  }
  return json;
}

inline void SilenceLog() {
  Engine::Log::SetSink([](const Engine::LogLine&) {});
}

}  // namespace FuzzJson
