// Writes MS-NRBF records one after another. It knows the records the save file is made of
// and nothing about what they mean; the caller decides the order and the ids.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <string_view>
#include <vector>

#include "progress/nrbf/Types.h"

namespace Nrbf {

struct Member {
  std::string_view name;
  MemberType type;
};

class Writer {
 public:
  explicit Writer(std::size_t expectedSize = 0) { bytes_.reserve(expectedSize); }

  void Header(std::int32_t rootId);
  void Library(std::int32_t id, std::string_view name);
  void ClassWithMembersAndTypes(std::int32_t id, std::string_view className, std::span<const Member> members,
                                std::int32_t libraryId);
  void ClassWithId(std::int32_t id, std::int32_t metadataId);
  // A one-dimensional array with lower bound 0 (BinaryArrayType Single).
  void BinaryArray(std::int32_t id, std::int32_t length, const MemberType& itemType);
  void MemberReference(std::int32_t id);
  // count nulls in a row, as .NET writes them: ObjectNull for one, a run record for more.
  void Nulls(std::int32_t count);
  void MessageEnd();

  // Untyped values, for members and items declared Primitive.
  void Boolean(bool value);
  void Int32(std::int32_t value);
  void Single(float value);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  void Record(RecordType type) { bytes_.push_back(static_cast<std::uint8_t>(type)); }
  void String(std::string_view text);
  void TypeInfo(const MemberType& type);
  void LittleEndian(std::uint64_t value, int size);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace Nrbf
