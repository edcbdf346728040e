// Texts with values in them: a table's text holds {0}, {1}, ... where the values go, so each
// language puts them where its own word order wants them ("{0} · Level {1}").
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine::Localization {

// The text of key in the current language with {i} replaced by the i-th value; a place
// naming no value is left as it is.
std::string Format(std::string_view key, std::initializer_list<std::string_view> values);
// The same on a text already looked up.
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace Engine::Localization
