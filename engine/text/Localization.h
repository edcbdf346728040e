// The game's texts in the player's language. Each language is a table of texts by key in
// content/text/<code>.json ("en", "de", ...). A key missing from the current language falls
// back to English, and one missing there too shows the key itself, with one warning per key.
// The language lives for the whole run, across scenes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Engine::Localization {

inline constexpr const char* FALLBACK_LANGUAGE = "en";

std::string Text(std::string_view key);
// The text of a key in the given language (a language list shows each name in its own
// language); Text(key) when that language has no table or no such key.
std::string TextIn(std::string_view code, std::string_view key);

const std::string& Language();
// Switches to the language if a table exists for it; otherwise logs a warning, keeps the
// current language and returns false.
bool SetLanguage(std::string_view code);
// The languages with a table, sorted.
std::vector<std::string> Languages();

// The language asked for on the command line (--lang), which DeviceLanguage then answers;
// an empty code goes back to asking the device.
void SetPreferredLanguage(std::string_view code);
// The first of the preferred language and the device's languages (SDL's preferred
// locales, "pt-BR" tried before "pt") that has a table, else English.
std::string DeviceLanguage();
// SetLanguage(DeviceLanguage()).
void UseDeviceLanguage();

// Raised after the language changed.
Event<>& LanguageChanged();

// Forgets the loaded tables, the warnings given and the language (tests; a new content folder
// does this by itself).
void Reset();

}  // namespace Engine::Localization
