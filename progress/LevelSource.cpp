/*
 * Gives a level source its number for per-level memory and turns it into a level that can be
 * played. Generated kinds return from inside the switch, while a shipped one leaves it and is
 * looked up in the level data. A failure gives nothing, with the reason logged.
 */
#include "progress/LevelSource.h"

#include <functional>
#include <limits>
#include <string>

#include "core/codes/ProvenCode.h"
#include "core/generator/ProvenLevels.h"
#include "engine/core/Log.h"
#include "progress/Globals.h"

namespace {
// The shipped levels fill three worlds.
constexpr int LEVELS_PER_WORLD = Globals::LEVELS_COUNT / 3;
// Keeps a code's key within -2147483648..-1147483649, so the sum in Key cannot overflow.
constexpr std::size_t CODE_KEYS = 1'000'000'000;
}  // namespace

int LevelSource::Key() const {
  switch (kind) {
    case eKind::DAILY:
      // Day 0 becomes -1, since 0 is the first shipped level.
      return -1 - number;
    case eKind::ENDLESS:
      return Globals::LEVELS_COUNT - 1 + number;
    case eKind::CODE:
      // Far below the days of any calendar; two codes of one run differ unless their hashes meet.
      return std::numeric_limits<int>::min() + static_cast<int>(std::hash<std::string>{}(code) % CODE_KEYS);
    case eKind::SHIPPED:
      break;
  }
  return number;
}

std::optional<PlayableLevel> MakePlayableLevel(const LevelSource& source) {
  switch (source.kind) {
    case LevelSource::eKind::DAILY: {
      ProvenLevel made = ProvenLevels::Daily(source.Day());
      return PlayableLevel{std::move(made.record), made.world};
    }
    case LevelSource::eKind::ENDLESS: {
      std::optional<ProvenLevel> made = ProvenLevels::Endless(source.number);
      if (!made) {
        Engine::Log::Error("There is no endless level " + std::to_string(source.number) + ".");
        return std::nullopt;
      }
      return PlayableLevel{std::move(made->record), made->world};
    }
    case LevelSource::eKind::CODE: {
      ProvenCode opened = CodeProof::Open(source.code);
      if (!opened.level) {
        Engine::Log::Error("The level code \"" + source.code + "\" cannot be played: " + opened.error + ".");
        return std::nullopt;
      }
      return PlayableLevel{std::move(opened.level->record), opened.level->world};
    }
    case LevelSource::eKind::SHIPPED:
      break;
  }
  const LevelRecord* record = Globals::Instance().LevelJSON(source.number);
  if (record == nullptr) {
    return std::nullopt;
  }
  // With 63 levels a world holds 21: index 20 is in world 0 and index 21 in world 1. The record is
  // copied, so the level data stays as it is.
  return PlayableLevel{*record, source.number / LEVELS_PER_WORLD};
}
