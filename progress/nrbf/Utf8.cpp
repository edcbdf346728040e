/*
 * Validates UTF-8 from the lead byte, which fixes the sequence length and narrows the second
 * byte's range; the scan then steps over whole sequences.
 */
#include "progress/nrbf/Utf8.h"

namespace Nrbf {

std::size_t Utf8SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms, so they get 0, like stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    const std::size_t size = Utf8SequenceLength(lead);
    // A sequence cut short by the end fails here, before text[i + k] could read past it.
    if (size == 0 || size > text.size() - i) {
      return false;
    }
    // The second byte's range carries the rules against overlong forms, surrogates and
    // code points above U+10FFFF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    for (std::size_t k = 1; k < size; ++k) {
      const auto byte = static_cast<std::uint8_t>(text[i + k]);
      if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) {
        return false;
      }
    }
    i += size;
  }
  return true;
}

}  // namespace Nrbf
