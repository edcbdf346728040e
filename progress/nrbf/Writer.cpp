/*
 * Appends records to one growing byte buffer, with multi-byte numbers in little-endian order. A
 * record method writes its type byte and then its fixed fields; the values of members and items
 * come from the caller's later calls, in declared order. Nothing here checks that order or the
 * ids.
 */
#include "progress/nrbf/Writer.h"

#include "engine/core/BitCast.h"

namespace Nrbf {

void Writer::LittleEndian(std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) {
    // With size 4, 0x01020304 goes out as 04 03 02 01 whatever the host's byte order.
    bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

void Writer::Int32(std::int32_t value) { LittleEndian(static_cast<std::uint32_t>(value), 4); }

void Writer::Boolean(bool value) { bytes_.push_back(value ? 1 : 0); }

void Writer::Single(float value) { LittleEndian(Engine::BitCast<std::uint32_t>(value), 4); }

void Writer::String(std::string_view text) {
  // The length in 7-bit groups, lowest first, always in its shortest form.
  auto length = static_cast<std::uint32_t>(text.size());
  // A length of 300 becomes AC 02: the low group 0x2C with the continuation bit, then 2. Testing
  // at the end lets an empty string still write its single 0 byte.
  do {
    const auto group = static_cast<std::uint8_t>(length & 0x7F);
    length >>= 7;
    bytes_.push_back(length != 0 ? static_cast<std::uint8_t>(group | 0x80) : group);
  } while (length != 0);
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void Writer::Header(std::int32_t rootId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // HeaderId: an object graph carries no headers
  Int32(1);   // MajorVersion
  Int32(0);   // MinorVersion
}

void Writer::Library(std::int32_t id, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(id);
  String(name);
}

// Writes only what the binary type byte leaves open, so that byte must already be in the buffer;
// the last four types add nothing.
void Writer::TypeInfo(const MemberType& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      bytes_.push_back(static_cast<std::uint8_t>(type.primitive));
      break;
    case BinaryType::SystemClass:
      String(type.className);
      break;
    case BinaryType::Class:
      String(type.className);
      Int32(type.libraryId);
      break;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      break;
  }
}

void Writer::ClassWithMembersAndTypes(std::int32_t id, std::string_view className, std::span<const Member> members,
                                      std::int32_t libraryId) {
  Record(RecordType::ClassWithMembersAndTypes);
  Int32(id);
  String(className);
  Int32(static_cast<std::int32_t>(members.size()));
  // Three passes, because the format stores all names, then all type bytes, then all additional
  // infos, rather than one member at a time.
  for (const Member& member : members) {
    String(member.name);
  }
  for (const Member& member : members) {
    bytes_.push_back(static_cast<std::uint8_t>(member.type.binaryType));
  }
  for (const Member& member : members) {
    TypeInfo(member.type);
  }
  Int32(libraryId);
}

// metadataId names an earlier object whose class layout is reused, so only the member values
// follow.
void Writer::ClassWithId(std::int32_t id, std::int32_t metadataId) {
  Record(RecordType::ClassWithId);
  Int32(id);
  Int32(metadataId);
}

void Writer::BinaryArray(std::int32_t id, std::int32_t length, const MemberType& itemType) {
  Record(RecordType::BinaryArray);
  Int32(id);
  bytes_.push_back(static_cast<std::uint8_t>(BinaryArrayType::Single));
  Int32(1);  // rank
  Int32(length);
  bytes_.push_back(static_cast<std::uint8_t>(itemType.binaryType));
  TypeInfo(itemType);
}

void Writer::MemberReference(std::int32_t id) {
  Record(RecordType::MemberReference);
  Int32(id);
}

void Writer::Nulls(std::int32_t count) {
  if (count <= 0) {
    return;
  }
  if (count == 1) {
    Record(RecordType::ObjectNull);
  } else if (count < 256) {
    Record(RecordType::ObjectNullMultiple256);
    bytes_.push_back(static_cast<std::uint8_t>(count));
  } else {
    Record(RecordType::ObjectNullMultiple);
    Int32(count);
  }
}

void Writer::MessageEnd() { Record(RecordType::MessageEnd); }

}  // namespace Nrbf
