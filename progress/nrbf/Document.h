// An MS-NRBF stream read into memory: every object of the stream by its id, with its
// member values or items. References stay ids, resolved by looking them up here, so a
// forward reference and several references to one object need nothing special.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <deque>
#include <unordered_map>
#include <vector>

#include "progress/nrbf/Types.h"

namespace Nrbf {

// A primitive as it stood on the wire: the value bytes (little-endian, zero-extended) and,
// for Char and Decimal, which have no fixed size, their text.
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  std::uint64_t bits = 0;
  std::string text;

  bool AsBoolean() const { return bits != 0; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  float AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }
};

struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  Primitive primitive;        // Kind::Primitive
  std::int32_t objectId = 0;  // Kind::Reference: a class, array or string of the document
};

// The metadata of one class record; ClassWithId records share the layout they name.
struct ClassLayout {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
  bool system = false;  // a System* record: the class claims to live in mscorlib
  std::int32_t libraryId = 0;
};

enum class ObjectKind : std::uint8_t { Class, Array, String };

struct Object {
  ObjectKind kind = ObjectKind::Class;
  std::size_t layout = 0;     // Class: index into Document::layouts
  std::vector<Value> values;  // Class: one per member, in layout order; Array: the items
  BinaryArrayType arrayType = BinaryArrayType::Single;
  std::vector<std::int32_t> lengths;      // Array
  std::vector<std::int32_t> lowerBounds;  // Array, the Offset kinds only
  MemberType itemType;                    // Array
  std::string text;                       // String
};

struct Document {
  std::int32_t rootId = 0;
  std::deque<ClassLayout> layouts;  // a deque, so a layout stays put while later ones are added
  std::unordered_map<std::int32_t, Object> objects;
  std::unordered_map<std::int32_t, std::string> libraries;

  const Object* Find(std::int32_t id) const {
    const auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
  }
  const Object* Root() const { return Find(rootId); }
  const ClassLayout& LayoutOf(const Object& object) const { return layouts[object.layout]; }
  // The class's member of that name, or null; members are matched by name, never by place.
  const Value* Member(const Object& object, std::string_view name) const;
};

}  // namespace Nrbf
