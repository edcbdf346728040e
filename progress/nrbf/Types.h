// The enumerations of the .NET Remoting Binary Format ([MS-NRBF] 2.1.2) that the save file
// uses. Their numeric values are the bytes on the wire.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// The declared type of a class member or of an array's items. className is the
// AdditionalInfo of SystemClass and Class; libraryId only applies to Class.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
  std::string className;
  std::int32_t libraryId = 0;

  static MemberType Primitive(PrimitiveType type) {
    MemberType member;
    member.binaryType = BinaryType::Primitive;
    member.primitive = type;
    return member;
  }
  static MemberType Class(std::string name, std::int32_t library) {
    MemberType member;
    member.binaryType = BinaryType::Class;
    member.className = std::move(name);
    member.libraryId = library;
    return member;
  }
};

}  // namespace Nrbf
