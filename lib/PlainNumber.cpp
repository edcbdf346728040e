#include "lib/PlainNumber.h"

#include <charconv>

namespace Lib {

std::string PlainNumber(float value) {
  // The widest float in fixed notation, the smallest denormal, takes about fifty characters.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

}  // namespace Lib
