/*
 * Looks up game texts by key and decides which language they come in. A lookup tries the current
 * language's table, then the one for FALLBACK_LANGUAGE, and in the end returns the key itself. The
 * language to start in is the preferred one, else the first device locale with a table, else the
 * fallback. All functions share one state, which loads a table when it is first asked for and
 * forgets its tables when the content folder changes.
 */
#include "engine/text/Localization.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextTable.h"

namespace Engine::Localization {
namespace {

struct State {
  std::filesystem::path folder;  // the content folder the tables came from
  std::map<std::string, std::optional<TextTable>, std::less<>> tables;  // empty: no such table
  std::string language = FALLBACK_LANGUAGE;
  std::string preferred;
  bool preferredRefused = false;  // its warning is given once: the start-up asks twice
  std::set<std::string, std::less<>> warned;
  Event<> changed;
};

// The folder is compared on every call, so a new content folder takes effect at the next lookup.
// Language, preference and listeners outlive the change; pointers from Table do not.
State& TheState() {
  static State state;
  if (state.folder != Resources::ContentDirectory()) {
    state.tables.clear();
    state.warned.clear();
    state.folder = Resources::ContentDirectory();
  }
  return state;
}

// A language code is letters, digits, '-' and '_' ("en", "pt-BR", "zh_Hant"); anything else
// is refused before it becomes part of a file name.
bool IsLanguageCode(std::string_view code) {
  // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
  return !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
  });
}

bool HasTable(std::string_view code) {
  return IsLanguageCode(code) && Resources::Exists("text/" + std::string(code) + ".json");
}

// A failed load is kept as an empty entry, so it is not tried again until the tables are cleared.
// The map never moves its entries, so a returned pointer survives later loads.
const TextTable* Table(std::string_view code) {
  State& state = TheState();
  auto it = state.tables.find(code);
  if (it == state.tables.end()) {
    std::optional<TextTable> table;
    if (IsLanguageCode(code)) {
      table = TextTable::Load(code);
    }
    it = state.tables.emplace(std::string(code), std::move(table)).first;
  }
  return it->second ? &*it->second : nullptr;
}

std::vector<std::string> DeviceLocales() {
  std::vector<std::string> codes;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) {
    return codes;
  }
  for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale) {
    // The regional code goes before the plain one: "pt" with "BR" gives "pt-BR", then "pt", so a
    // regional table wins.
    if (locale->country != nullptr) {
      codes.push_back(std::string(locale->language) + "-" + locale->country);
    }
    codes.emplace_back(locale->language);
  }
  SDL_free(locales);
  return codes;
}

}  // namespace

std::string Text(std::string_view key) {
  State& state = TheState();
  for (const std::string_view code : {std::string_view(state.language), std::string_view(FALLBACK_LANGUAGE)}) {
    if (const TextTable* table = Table(code)) {
      if (const std::string* text = table->Find(key)) {
        return *text;
      }
    }
  }
  // Only the first insertion of a key logs, so a text asked for every frame warns once, even after
  // a language switch.
  if (state.warned.emplace(key).second) {
    Log::Warning("No text for the key \"" + std::string(key) + "\" in \"" + state.language + "\" or \"" +
                 FALLBACK_LANGUAGE + "\"; showing the key.");
  }
  return std::string(key);
}

std::string TextIn(std::string_view code, std::string_view key) {
  const TextTable* table = HasTable(code) ? Table(code) : nullptr;
  const std::string* text = table != nullptr ? table->Find(key) : nullptr;
  return text != nullptr ? *text : Text(key);
}

const std::string& Language() { return TheState().language; }

bool SetLanguage(std::string_view code) {
  State& state = TheState();
  // An existing file may still fail to load, so both are checked before the language changes.
  if (!HasTable(code) || Table(code) == nullptr) {
    Log::Warning("There are no texts for the language \"" + std::string(code) + "\"; staying with \"" +
                 state.language + "\".");
    return false;
  }
  if (state.language != code) {
    // Set before the event, so listeners already read the new texts.
    state.language = std::string(code);
    state.changed.Invoke();
  }
  return true;
}

std::vector<std::string> Languages() {
  std::vector<std::string> codes;
  for (const std::string& name : Resources::List("text", ".json")) {
    const std::string code = std::filesystem::path(name).stem().string();
    if (IsLanguageCode(code)) {
      codes.push_back(code);
    }
  }
  return codes;
}

void SetPreferredLanguage(std::string_view code) {
  State& state = TheState();
  state.preferred = std::string(code);
  state.preferredRefused = false;
}

std::string DeviceLanguage() {
  State& state = TheState();
  if (!state.preferred.empty()) {
    if (HasTable(state.preferred)) {
      return state.preferred;
    }
    // exchange returns the old flag while setting it; SetPreferredLanguage clears it for a new
    // choice.
    if (!std::exchange(state.preferredRefused, true)) {
      Log::Warning("There are no texts for the language \"" + state.preferred + "\"; using the device's language.");
    }
  }
  for (const std::string& code : DeviceLocales()) {
    if (HasTable(code)) {
      return code;
    }
  }
  return FALLBACK_LANGUAGE;
}

void UseDeviceLanguage() { SetLanguage(DeviceLanguage()); }

Event<>& LanguageChanged() { return TheState().changed; }

// Listeners stay subscribed and are not told that the language went back to the fallback.
void Reset() {
  State& state = TheState();
  state.tables.clear();
  state.warned.clear();
  state.language = FALLBACK_LANGUAGE;
  state.preferred.clear();
  state.preferredRefused = false;
}

}  // namespace Engine::Localization
