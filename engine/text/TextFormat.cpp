/*
 * Fills single-digit placeholders in one pass from left to right, so braces inside an inserted
 * value are never read as placeholders themselves.
 */
#include "engine/text/TextFormat.h"

#include "engine/text/Localization.h"

namespace Engine::Localization {

std::string Format(std::string_view key, std::initializer_list<std::string_view> values) {
  return FormatText(Text(key), values);
}

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
    // With two values, {1} is replaced, while {2}, {12} and an unclosed brace are copied through
    // one character at a time.
    if (close == i + 2 && text[i + 1] >= '0' && text[i + 1] <= '9' &&
        static_cast<std::size_t>(text[i + 1] - '0') < values.size()) {
      result += *(values.begin() + (text[i + 1] - '0'));
      i = close;
    } else {
      result += text[i];
    }
  }
  return result;
}

}  // namespace Engine::Localization
