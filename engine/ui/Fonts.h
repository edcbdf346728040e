// Fonts by resource name and pixel size ("fonts/Quicksand-Bold.ttf" at 32), opened once
// and shared. The game's face lacks Greek and Cyrillic; FallbackFor names the face of
// the same weight that has them.
#pragma once

#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace Engine::Fonts {

inline constexpr std::string_view DEFAULT_FONT = "fonts/Quicksand-Bold.ttf";

// Null (logged once per name and size) when the font cannot be found or opened.
TTF_Font* Get(std::string_view name, int pixelSize);
std::string FallbackFor(std::string_view name);
// True when the font has a glyph for every character of the UTF-8 text.
bool Covers(TTF_Font* font, std::string_view text);

}  // namespace Engine::Fonts
