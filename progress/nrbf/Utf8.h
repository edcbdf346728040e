// UTF-8 checks for the strings and chars of a stream (strict: no overlong forms, no
// surrogates, nothing above U+10FFFF, which .NET never writes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Nrbf {

// Bytes of the sequence a lead byte starts, or 0 if it cannot start one.
std::size_t Utf8SequenceLength(std::uint8_t lead);
bool IsValidUtf8(std::string_view text);

}  // namespace Nrbf
