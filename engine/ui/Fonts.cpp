/*
 * Opens fonts through SDL_ttf on first request and keeps them in one map, so later requests for
 * the same file and size share a handle that the map owns. Get starts the font engine when it
 * first has to open something and remembers failures as well as successes. Covers decodes text one
 * character at a time and asks the font about each, so a caller can decide whether to turn to the
 * face FallbackFor names.
 */
#include "engine/ui/Fonts.h"

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine::Fonts {
namespace {

// A unique_ptr skips its deleter for null, so the null entries Get stores for failed fonts never
// reach TTF_CloseFont.
struct CloseFont {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using Key = std::pair<std::string, int>;

std::map<Key, std::unique_ptr<TTF_Font, CloseFont>>& OpenFonts() {
  static std::map<Key, std::unique_ptr<TTF_Font, CloseFont>> fonts;
  return fonts;
}

bool InitFontEngine() {
  // The static's initialiser runs once, so a failed start is logged once and not tried again.
  static const bool ready = [] {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      Log::Error(std::string("The font engine could not start: ") + TTF_GetError());
      return false;
    }
    return true;
  }();
  return ready;
}

// Decodes one UTF-8 character at text[index], moving index past it; 0xFFFD when malformed.
char32_t NextCodePoint(std::string_view text, std::size_t& index) {
  // Example: for the bytes C3 A9 the lead leaves 0x03 with one byte to follow, and (0x03 << 6) |
  // 0x29 gives 0xE9.
  const auto lead = static_cast<unsigned char>(text[index++]);
  int extra = 0;
  char32_t code = lead;
  if (lead >= 0xF0) {
    extra = 3;
    code = lead & 0x07u;
  } else if (lead >= 0xE0) {
    extra = 2;
    code = lead & 0x0Fu;
  } else if (lead >= 0xC0) {
    extra = 1;
    code = lead & 0x1Fu;
  } else if (lead >= 0x80) {
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks the sequence is not consumed, so the next call starts on it.
    if (index >= text.size() || (static_cast<unsigned char>(text[index]) & 0xC0u) != 0x80u) {
      return 0xFFFD;
    }
    code = (code << 6) | (static_cast<unsigned char>(text[index++]) & 0x3Fu);
  }
  return code;
}

}  // namespace

TTF_Font* Get(std::string_view name, int pixelSize) {
  // Keyed by the folder too: a font missing from one content folder may be in the next.
  const Key key{(Resources::ContentDirectory() / std::string(name)).string(), pixelSize};
  auto& fonts = OpenFonts();
  if (auto it = fonts.find(key); it != fonts.end()) {
    return it->second.get();
  }
  TTF_Font* font = nullptr;
  if (InitFontEngine()) {
    if (const auto path = Resources::Locate(name)) {
      font = TTF_OpenFont(path->string().c_str(), pixelSize);
      if (font == nullptr) {
        Log::Error("Font \"" + std::string(name) + "\" could not be opened: " + TTF_GetError());
      }
    }
  }
  // Null is stored too, so a font that failed is not searched for or logged again under this key.
  fonts.emplace(key, std::unique_ptr<TTF_Font, CloseFont>(font));
  return font;
}

std::string FallbackFor(std::string_view name) {
  return name.find("Bold") != std::string_view::npos ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
}

bool Covers(TTF_Font* font, std::string_view text) {
  for (std::size_t index = 0; index < text.size();) {
    const char32_t code = NextCodePoint(text, index);
    // Control characters such as newlines need no glyph and must not make a font count as lacking
    // the text.
    if (code >= 0x20 && TTF_GlyphIsProvided32(font, static_cast<Uint32>(code)) == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace Engine::Fonts
