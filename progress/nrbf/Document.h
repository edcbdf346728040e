// An MS-NRBF stream read into memory: every object of the stream by its id, with its
// member values or items. References stay ids, resolved by looking them up here, so a
// forward reference and several references to one object need nothing special. The values
// of all objects share one array and every text one list, which keeps reading a save to a
// handful of allocations.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/BitCast.h"
#include "progress/nrbf/IdTable.h"
#include "progress/nrbf/Types.h"

namespace Nrbf {

inline constexpr std::uint32_t NO_TEXT = 0xFFFFFFFF;

// A primitive as it stood on the wire: the value bytes (little-endian, zero-extended) and,
// for Char and Decimal, which have no fixed size, their text (an index into Document::texts).
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  std::uint32_t text = NO_TEXT;
  std::uint64_t bits = 0;

  bool AsBoolean() const { return bits != 0; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  float AsSingle() const { return Engine::BitCast<float>(static_cast<std::uint32_t>(bits)); }
};

struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  std::int32_t objectId = 0;  // Kind::Reference: a class, array or string of the document
  Primitive primitive;        // Kind::Primitive
};

// The metadata of one class record; ClassWithId records share the layout they name.
struct ClassLayout {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
  bool system = false;  // a System* record: the class claims to live in mscorlib
  std::int32_t libraryId = 0;
};

struct ArrayShape {
  BinaryArrayType arrayType = BinaryArrayType::Single;
  std::vector<std::int32_t> lengths;
  std::vector<std::int32_t> lowerBounds;  // the Offset kinds only
  MemberType itemType;
};

enum class ObjectKind : std::uint8_t { Class, Array, String };

struct Object {
  ObjectKind kind = ObjectKind::Class;
  std::uint32_t detail = 0;  // Class: its layout; Array: its shape; String: its text
  std::uint32_t first = 0;   // Class and Array: where the values start in Document::values
  std::uint32_t count = 0;   // how many values: one per member, or the items
};

struct Document {
  std::int32_t rootId = 0;
  std::deque<ClassLayout> layouts;  // a deque, so a layout stays put while later ones are added
  std::vector<ArrayShape> arrays;
  std::vector<std::string> texts;
  std::vector<Value> values;
  std::vector<Object> objects;
  IdTable objectIndex;  // id -> position in objects
  std::unordered_map<std::int32_t, std::string> libraries;

  const Object* Find(std::int32_t id) const {
    const std::optional<std::uint32_t> position = objectIndex.Find(id);
    return position ? &objects[*position] : nullptr;
  }
  const Object* Root() const { return Find(rootId); }
  std::span<const Value> ValuesOf(const Object& object) const {
    return std::span<const Value>(values).subspan(object.first, object.count);
  }
  const ClassLayout& LayoutOf(const Object& object) const { return layouts[object.detail]; }
  const ArrayShape& ShapeOf(const Object& object) const { return arrays[object.detail]; }
  const std::string& TextOf(const Object& string) const { return texts[string.detail]; }
  const std::string& TextOf(const Primitive& primitive) const { return texts[primitive.text]; }
  // The class's member of that name, or null; members are matched by name, never by place.
  const Value* Member(const Object& object, std::string_view name) const;
};

}  // namespace Nrbf
