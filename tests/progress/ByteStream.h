// Builds MS-NRBF bytes by hand, field by field, so tests can state the exact stream they
// expect or feed the reader forms our own writer never produces.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace NrbfTest {

class ByteStream {
 public:
  ByteStream& U8(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  ByteStream& Raw(std::initializer_list<std::uint8_t> values) {
    bytes.insert(bytes.end(), values);
    return *this;
  }
  ByteStream& Raw(const std::vector<std::uint8_t>& values) {
    bytes.insert(bytes.end(), values.begin(), values.end());
    return *this;
  }
  ByteStream& I32(std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    }
    return *this;
  }
  ByteStream& F32(float value) { return I32(std::bit_cast<std::int32_t>(value)); }
  // A LengthPrefixedString, length in 7-bit groups.
  ByteStream& Str(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }

  // Whole records that many tests need.
  ByteStream& Header(std::int32_t rootId) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
  ByteStream& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
  ByteStream& Reference(std::int32_t id) { return U8(9).I32(id); }
  ByteStream& End() { return U8(11); }

  std::vector<std::uint8_t> bytes;
};

// Hex text ("00 01 0A") to bytes; spaces are ignored.
inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  int high = -1;
  for (const char c : hex) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  return bytes;
}

}  // namespace NrbfTest
