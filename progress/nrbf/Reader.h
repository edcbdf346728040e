// Reads any valid MS-NRBF object-graph stream into a Document. Bytes from outside are never
// trusted: every length and count is checked against what is left before anything is
// allocated, nesting is bounded, and any fault ends in an error message, never a crash.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "progress/nrbf/Document.h"
#include "progress/nrbf/Types.h"

namespace Nrbf {

// Member types known out of band, for class records written without them
// (ClassWithMembers, SystemClassWithMembers): class name, member name -> declared type.
using Schema = std::function<std::optional<MemberType>(std::string_view className, std::string_view member)>;

struct ReadResult {
  std::optional<Document> document;
  std::string error;  // set when document is empty
};

// Far above anything a save file holds; it bounds the memory a hostile run of nulls can claim.
inline constexpr std::size_t MAX_VALUES = 1u << 20;
inline constexpr int MAX_NESTING = 64;

ReadResult Read(std::span<const std::uint8_t> bytes, const Schema& schema = {});

}  // namespace Nrbf
