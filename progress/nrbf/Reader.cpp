/*
 * Parses a stream in one forward pass into a Document. Parser::Run reads the header and then
 * dispatches on record types until the end record. Classes and arrays first take slots in the
 * shared value array, then register their id, then fill the slots, recursing for nested classes.
 * References are only collected on the way and checked at the end, since they may point forward.
 * Each access to the bytes follows a check of the length left, and an error anywhere is thrown as
 * Failure and returned by Read as a message.
 */
#include "progress/nrbf/Reader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "progress/nrbf/Utf8.h"

namespace Nrbf {
namespace {

// Unwinds from any depth of the parse to Read, so the parsing methods need no error results of
// their own.
struct Failure {
  std::string message;
};

[[noreturn]] void Fail(std::string message) { throw Failure{std::move(message)}; }

// The names are used in error messages only.
const char* RecordName(RecordType type) {
  switch (type) {
    case RecordType::SerializedStreamHeader: return "a stream header";
    case RecordType::ClassWithId: return "ClassWithId";
    case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case RecordType::ClassWithMembers: return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString: return "BinaryObjectString";
    case RecordType::BinaryArray: return "BinaryArray";
    case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case RecordType::MemberReference: return "MemberReference";
    case RecordType::ObjectNull: return "ObjectNull";
    case RecordType::MessageEnd: return "MessageEnd";
    case RecordType::BinaryLibrary: return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject: return "ArraySingleObject";
    case RecordType::ArraySingleString: return "ArraySingleString";
    case RecordType::MethodCall: return "MethodCall";
    case RecordType::MethodReturn: return "MethodReturn";
  }
  return "an unknown record";
}

// Bytes on the wire of a primitive of fixed size; 0 for Char and Decimal.
std::size_t FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    // Their size depends on their content, so ReadPrimitive reads them as text before it would ask
    // for a size.
    case PrimitiveType::Char:
    case PrimitiveType::Decimal: return 0;
  }
  return 0;
}

// A range test, which works because the format numbers the five class records one after another.
bool IsClassRecord(RecordType type) {
  return type >= RecordType::ClassWithId && type <= RecordType::ClassWithMembersAndTypes;
}

// Good for one Run, which moves the document out. The bytes and the schema are only referred to
// and must outlive the parser. The position moves forward only, and never past the end.
class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, const Schema& schema) : bytes_(bytes), schema_(schema) {}

  Document Run() {
    // The test for emptiness comes first so that empty input gets this message and not the one for
    // a stream that ends early.
    if (bytes_.empty() || Byte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      Fail("the data does not start with a stream header");
    }
    document_.rootId = Int32();
    // About one object per dozen bytes in a save; reserving spares the growth on the way.
    document_.objects.reserve(bytes_.size() / 12);
    document_.objectIndex.Reserve(bytes_.size() / 12);
    document_.values.reserve(bytes_.size() / 12);
    Int32();  // HeaderId: meaningless for an object graph
    const std::int32_t major = Int32();
    const std::int32_t minor = Int32();
    if (major != 1 || minor != 0) {
      Fail("the stream has format version " + std::to_string(major) + "." + std::to_string(minor) +
           ", not 1.0");
    }
    // A stream without an end record runs out of bytes in NextRecordType and fails there.
    for (RecordType type = NextRecordType(); type != RecordType::MessageEnd; type = NextRecordType()) {
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary();
      } else if (IsClassRecord(type)) {
        ReadClass(type, 0);
      } else if (type == RecordType::BinaryObjectString) {
        ReadString();
      } else if (type == RecordType::BinaryArray || type == RecordType::ArraySinglePrimitive ||
                 type == RecordType::ArraySingleObject || type == RecordType::ArraySingleString) {
        ReadArray(type);
      } else if (type == RecordType::MethodCall || type == RecordType::MethodReturn) {
        Fail("method call/return records are not supported");
      } else {
        // The type byte has just been consumed, so the record began one byte back.
        Fail(std::string(RecordName(type)) + " cannot stand at the top level" + At(position_ - 1));
      }
    }
    if (position_ != bytes_.size()) {
      Fail(std::to_string(bytes_.size() - position_) + " bytes follow the end of the stream");
    }
    // Only now are all objects known. An array usually names its entries before they appear, so
    // checking at the point of reading would refuse ordinary streams.
    for (const std::int32_t id : references_) {
      if (!document_.objectIndex.Contains(id)) {
        Fail("a reference names object " + std::to_string(id) + ", which the stream does not hold");
      }
    }
    // Any kind of object is accepted as the root; whether it is the expected class is for the
    // caller to check.
    if (!document_.Root()) {
      Fail("the root object " + std::to_string(document_.rootId) + " is not in the stream");
    }
    // A member is not moved by a plain return, which would copy the whole document.
    return std::move(document_);
  }

 private:
  static std::string At(std::size_t position) { return " (at byte " + std::to_string(position) + ")"; }

  std::size_t Remaining() const { return bytes_.size() - position_; }

  void Need(std::size_t count) const {
    // Compared with what is left instead of added to the position, so a huge count cannot overflow
    // the sum.
    if (count > Remaining()) {
      Fail("the stream ends early" + At(bytes_.size()));
    }
  }

  std::uint8_t Byte() {
    Need(1);
    return bytes_[position_++];
  }

  // Builds the number by shifts, so the result does not depend on the machine's byte order: 2C 01
  // 00 00 gives 44 + 256 = 300. The size may be at most 8.
  std::uint64_t LittleEndian(std::size_t size) {
    Need(size);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      value |= static_cast<std::uint64_t>(bytes_[position_ + i]) << (8 * i);
    }
    position_ += size;
    return value;
  }

  // Negative numbers arrive as two's complement: FF FF FF FF is -1.
  std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(4))); }

  // Messages here and in Count point four bytes back, to the start of the number just read.
  std::int32_t PositiveId(const char* what) {
    const std::int32_t id = Int32();
    if (id <= 0) {
      Fail(std::string(what) + " has the id " + std::to_string(id) + ", which is not positive" +
           At(position_ - 4));
    }
    return id;
  }

  // Refusing negatives here is what lets callers cast the result to an unsigned size.
  std::int32_t Count(const char* what) {
    const std::int32_t count = Int32();
    if (count < 0) {
      Fail(std::string(what) + " is negative" + At(position_ - 4));
    }
    return count;
  }

  // The length comes in groups of seven bits, lowest first, with the top bit of a byte saying that
  // another follows. AC 02 gives 44 + (2 << 7) = 300.
  std::string LengthPrefixedString() {
    const std::size_t start = position_;
    std::uint32_t length = 0;
    for (int i = 0; i < 5; ++i) {
      const std::uint8_t byte = Byte();
      // The fifth byte supplies bits 28 to 30 only. A value above 7 would push the length past 31
      // bits or announce a sixth byte.
      if (i == 4 && byte > 0x07) {
        Fail("a string length runs past five bytes" + At(start));
      }
      length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
      if ((byte & 0x80) == 0) {
        break;
      }
    }
    // Checked before the string is built, so a false length cannot cause a large allocation.
    Need(length);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
    position_ += length;
    if (!IsValidUtf8(text)) {
      Fail("a string is not valid UTF-8" + At(start));
    }
    return text;
  }

  RecordType NextRecordType() {
    const std::uint8_t value = Byte();
    // The two method records lie apart from the run of other types. They are let through so that
    // the caller can refuse them by name.
    if (value > static_cast<std::uint8_t>(RecordType::ArraySingleString) &&
        value != static_cast<std::uint8_t>(RecordType::MethodCall) &&
        value != static_cast<std::uint8_t>(RecordType::MethodReturn)) {
      Fail("unknown record type " + std::to_string(value) + At(position_ - 1));
    }
    return static_cast<RecordType>(value);
  }

  PrimitiveType NextPrimitiveType() {
    const std::uint8_t value = Byte();
    const auto type = static_cast<PrimitiveType>(value);
    // 0 and 4 stand for no primitive, and the codes after UInt64 are not allowed as values. What
    // passes is a known type, so FixedSize returns 0 for Char and Decimal alone.
    if (value == 0 || value == 4 || value > static_cast<std::uint8_t>(PrimitiveType::UInt64)) {
      Fail("unknown or forbidden primitive type " + std::to_string(value) + At(position_ - 1));
    }
    return type;
  }

  BinaryType NextBinaryType() {
    const std::uint8_t value = Byte();
    if (value > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      Fail("unknown member type " + std::to_string(value) + At(position_ - 1));
    }
    return static_cast<BinaryType>(value);
  }

  // Limits the total over all objects. The length of the stream does not: a null run of five bytes
  // can stand for any number of array items.
  void CountValues(std::size_t count) {
    values_ += count;
    if (values_ > MAX_VALUES) {
      Fail("the stream holds more than " + std::to_string(MAX_VALUES) + " values");
    }
  }

  // Must be called straight after the id is read, as the message counts four bytes back to it.
  void RequireLibrary(std::int32_t id) const {
    if (!document_.libraries.contains(id)) {
      Fail("library " + std::to_string(id) + " is used before it is defined" + At(position_ - 4));
    }
  }

  void ReadLibrary() {
    const std::int32_t id = PositiveId("a library");
    std::string name = LengthPrefixedString();
    // emplace leaves an existing entry alone and reports it. Libraries have a table of their own,
    // so their ids are not compared with object ids.
    if (!document_.libraries.emplace(id, std::move(name)).second) {
      Fail("library " + std::to_string(id) + " is defined twice");
    }
  }

  // Classes, arrays and strings share one table, so an id must be unique across all three kinds.
  std::uint32_t Register(std::int32_t id, Object object) {
    const auto index = static_cast<std::uint32_t>(document_.objects.size());
    if (!document_.objectIndex.Insert(id, index)) {
      Fail("two objects have the id " + std::to_string(id));
    }
    document_.objects.push_back(object);
    return index;
  }

  // Makes room for count values and returns where they start.
  std::uint32_t ReserveValues(std::size_t count) {
    // Counted before the array grows, so a stream over the limit fails without the memory being
    // taken.
    CountValues(count);
    const auto first = static_cast<std::uint32_t>(document_.values.size());
    // New slots start out as Null, which ReadRecordItems relies on when it skips a run of nulls.
    document_.values.resize(document_.values.size() + count);
    return first;
  }

  std::uint32_t AddText(std::string text) {
    document_.texts.push_back(std::move(text));
    // An index and not a reference, because the list may move its strings when it grows.
    return static_cast<std::uint32_t>(document_.texts.size() - 1);
  }

  // Reads what follows a type byte, which differs by kind and is nothing at all for the last four.
  // Reading too much or too little would shift everything after it.
  void ReadAdditionalInfo(MemberType& type) {
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = NextPrimitiveType();
        break;
      case BinaryType::SystemClass:
        type.className = LengthPrefixedString();
        break;
      case BinaryType::Class:
        type.className = LengthPrefixedString();
        type.libraryId = Int32();
        RequireLibrary(type.libraryId);
        break;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        break;
    }
  }

  std::int32_t ReadClass(RecordType record, int depth) {
    // Bounds the recursion through ReadRecordValue, and with it the use of the stack.
    if (depth > MAX_NESTING) {
      Fail("classes are nested more than " + std::to_string(MAX_NESTING) + " deep");
    }
    // Not limited to positive ids, unlike strings and arrays. A zero or negative id must still be
    // unique, and no MemberReference can name it.
    const std::int32_t id = Int32();
    std::size_t layoutIndex = 0;
    if (record == RecordType::ClassWithId) {
      // The short form holds just its own id and that of an earlier record of the same class,
      // whose layout it shares. The values follow directly.
      const std::int32_t metadataId = Int32();
      const std::optional<std::uint32_t> layout = metadata_.Find(metadataId);
      if (!layout) {
        Fail("ClassWithId names metadata " + std::to_string(metadataId) +
             ", which no earlier class record holds" + At(position_ - 4));
      }
      layoutIndex = *layout;
    } else {
      layoutIndex = ReadLayout(record);
    }
    // Stays valid while nested classes add layouts, since appending to a deque does not move its
    // elements.
    const ClassLayout& layout = document_.layouts[layoutIndex];
    const std::size_t count = layout.memberTypes.size();
    // Taken before any member is read, so this object's values stay together while nested classes
    // put theirs after them.
    const std::uint32_t first = ReserveValues(count);
    Register(id, Object{ObjectKind::Class, static_cast<std::uint32_t>(layoutIndex), first,
                        static_cast<std::uint32_t>(count)});
    // Entered before the members are read, so a nested object of the same class can already name
    // it. Records in the short form are not entered; a later one must name the record that held
    // the metadata.
    if (record != RecordType::ClassWithId) {
      metadata_.Insert(id, static_cast<std::uint32_t>(layoutIndex));
    }
    for (std::size_t i = 0; i < count; ++i) {
      const MemberType& type = layout.memberTypes[i];
      // Read first, then store: a nested class adds values and may move the array.
      const Value value = type.binaryType == BinaryType::Primitive ? ReadPrimitive(type.primitive)
                                                                   : ReadRecordValue(type, depth, nullptr);
      document_.values[first + i] = value;
    }
    return id;
  }

  // Reads the class name, the member names and then their types, either from the record or from
  // the schema, and appends the finished layout. The index returned is what objects keep in
  // detail.
  std::size_t ReadLayout(RecordType record) {
    ClassLayout layout;
    layout.name = LengthPrefixedString();
    const std::int32_t count = Count("a class's member count");
    Need(static_cast<std::size_t>(count));  // every member name takes a byte at least
    layout.memberNames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      layout.memberNames.push_back(LengthPrefixedString());
    }
    layout.system = record == RecordType::SystemClassWithMembers ||
                    record == RecordType::SystemClassWithMembersAndTypes;
    layout.memberTypes.resize(layout.memberNames.size());
    if (record == RecordType::ClassWithMembersAndTypes || record == RecordType::SystemClassWithMembersAndTypes) {
      Need(layout.memberTypes.size());
      // All type bytes stand together, followed by the additional info of the members in the same
      // order, hence two loops.
      for (MemberType& type : layout.memberTypes) {
        type.binaryType = NextBinaryType();
      }
      for (MemberType& type : layout.memberTypes) {
        ReadAdditionalInfo(type);
      }
    } else {
      for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
        // A primitive member carries no mark of its type on the wire, so without the schema its
        // bytes could not be told apart. An empty schema knows no member, and such records then
        // fail unless they have none.
        std::optional<MemberType> known = schema_ ? schema_(layout.name, layout.memberNames[i]) : std::nullopt;
        if (!known) {
          Fail("class \"" + layout.name + "\" is written without member types and its member \"" +
               layout.memberNames[i] + "\" is not known");
        }
        layout.memberTypes[i] = std::move(*known);
      }
    }
    // The two system forms hold no library id; their libraryId stays 0.
    if (record == RecordType::ClassWithMembersAndTypes || record == RecordType::ClassWithMembers) {
      layout.libraryId = Int32();
      RequireLibrary(layout.libraryId);
    }
    document_.layouts.push_back(std::move(layout));
    return document_.layouts.size() - 1;
  }

  std::int32_t ReadString() {
    const std::int32_t id = PositiveId("a string");
    const std::uint32_t text = AddText(LengthPrefixedString());
    // A string has no slots in the value array; its detail is the index of its text.
    Register(id, Object{ObjectKind::String, text, 0, 0});
    return id;
  }

  static Value Reference(std::int32_t id) {
    Value value;
    value.kind = Value::Kind::Reference;
    value.objectId = id;
    return value;
  }

  // One value record for a place declared as type; nullRun is where a run of nulls may
  // stand (array items) and receives its length.
  Value ReadRecordValue(const MemberType& type, int depth, std::int64_t* nullRun) {
    // Goes round again only after a library record, which may stand before the value that needs
    // it. Every other case returns or throws.
    for (;;) {
      const RecordType record = NextRecordType();
      switch (record) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          continue;
        case RecordType::MemberReference: {
          const std::int32_t id = PositiveId("a reference");
          // Kept for the check at the end of Run; the object may not have been read yet.
          references_.push_back(id);
          return Reference(id);
        }
        case RecordType::ObjectNull:
          return Value{};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          // Each class member has a record of its own, so ReadClass passes no place for a run.
          if (nullRun == nullptr) {
            Fail("a run of nulls stands among class members" + At(position_ - 1));
          }
          *nullRun = record == RecordType::ObjectNullMultiple256 ? Byte() : Count("a run of nulls");
          // The array reader looks at the run length and ignores this value.
          return Value{};
        }
        case RecordType::BinaryObjectString:
          return Reference(ReadString());
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
          // The nested object is stored on its own and its place gets a reference, just as if it
          // had been written elsewhere.
          return Reference(ReadClass(record, depth + 1));
        case RecordType::MemberPrimitiveTyped:
          // Members declared as Primitive never come here, as ReadClass reads them without a
          // record byte. This record is for a boxed value, which has to bring its type along.
          if (type.binaryType != BinaryType::Object && type.binaryType != BinaryType::SystemClass) {
            Fail("a typed primitive stands where no boxed value may" + At(position_ - 1));
          }
          return ReadPrimitive(NextPrimitiveType());
        // Arrays end up here too: they stand at the top level, and members point to them by id.
        default:
          Fail(std::string(RecordName(record)) + " cannot stand in a member or item position" +
               At(position_ - 1));
      }
    }
  }

  // The type is known beforehand, so only the value is on the wire. Char and Decimal go to the
  // text list, all others into bits with the unused high bytes zero.
  Value ReadPrimitive(PrimitiveType type) {
    Value value;
    value.kind = Value::Kind::Primitive;
    value.primitive.type = type;
    if (type == PrimitiveType::Decimal) {
      value.primitive.text = AddText(LengthPrefixedString());
    } else if (type == PrimitiveType::Char) {
      value.primitive.text = AddText(ReadCharBytes());
    } else {
      value.primitive.bits = LittleEndian(FixedSize(type));
    }
    return value;
  }

  std::string ReadCharBytes() {
    const std::size_t start = position_;
    // The first byte of a UTF-8 sequence tells its length: C3 announces two bytes, so one more is
    // needed. The text is then taken from the start, with the first byte included.
    const std::size_t size = Utf8SequenceLength(Byte());
    if (size == 0) {
      Fail("a char is not valid UTF-8" + At(start));
    }
    Need(size - 1);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + start), size);
    position_ = start + size;
    if (!IsValidUtf8(text)) {
      Fail("a char is not valid UTF-8" + At(start));
    }
    return text;
  }

  // Reads the shape, checks the item count, reserves the slots and then fills them. The checks
  // must come before ReserveValues, because the count is whatever the stream claims.
  void ReadArray(RecordType record) {
    ArrayShape shape;
    const std::int32_t id = PositiveId("an array");
    std::uint64_t count = 0;
    if (record == RecordType::BinaryArray) {
      count = ReadBinaryArrayShape(shape);
    } else {
      count = static_cast<std::uint64_t>(Count("an array's length"));
      // The three single-dimension records hold just a length; the shape is filled in so that all
      // arrays look alike to users of the document.
      shape.lengths = {static_cast<std::int32_t>(count)};
      if (record == RecordType::ArraySinglePrimitive) {
        shape.itemType.binaryType = BinaryType::Primitive;
        shape.itemType.primitive = NextPrimitiveType();
      } else {
        shape.itemType.binaryType =
            record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
      }
    }
    if (count > MAX_VALUES) {
      Fail("an array of " + std::to_string(count) + " items is larger than a save file can be");
    }
    // Copied because the shape is moved into the document before the items are read.
    const MemberType itemType = shape.itemType;
    const auto items = static_cast<std::size_t>(count);
    if (itemType.binaryType == BinaryType::Primitive) {
      // Every item takes a byte at least; checked before any room is made for them.
      Need(items * std::max<std::size_t>(FixedSize(itemType.primitive), 1));
    }
    document_.arrays.push_back(std::move(shape));
    const std::uint32_t first = ReserveValues(items);
    Register(id, Object{ObjectKind::Array, static_cast<std::uint32_t>(document_.arrays.size() - 1), first,
                        static_cast<std::uint32_t>(items)});
    if (itemType.binaryType == BinaryType::Primitive) {
      ReadPrimitiveItems(itemType.primitive, first, items);
    } else {
      ReadRecordItems(itemType, first, items);
    }
  }

  std::uint64_t ReadBinaryArrayShape(ArrayShape& shape) {
    const std::uint8_t arrayType = Byte();
    if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
      Fail("unknown array type " + std::to_string(arrayType) + At(position_ - 1));
    }
    shape.arrayType = static_cast<BinaryArrayType>(arrayType);
    const std::int32_t rank = Count("an array's rank");
    // Each dimension has a four-byte length, so a false rank is caught before the loop starts.
    Need(static_cast<std::size_t>(rank) * 4);
    std::uint64_t count = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      const std::int32_t length = Count("an array's length");
      shape.lengths.push_back(length);
      // Held at one past the limit after every dimension, so many large lengths cannot overflow
      // the product, and ReadArray still sees that it is too big. Lengths 2 and 3 give 6 items.
      count = std::min<std::uint64_t>(count * static_cast<std::uint64_t>(length), MAX_VALUES + 1);
    }
    if (std::find(shape.lengths.begin(), shape.lengths.end(), 0) != shape.lengths.end()) {
      count = 0;
    }
    if (shape.arrayType == BinaryArrayType::SingleOffset || shape.arrayType == BinaryArrayType::JaggedOffset ||
        shape.arrayType == BinaryArrayType::RectangularOffset) {
      // One lower bound per dimension, in the order of the lengths.
      Need(static_cast<std::size_t>(rank) * 4);
      for (std::int32_t i = 0; i < rank; ++i) {
        shape.lowerBounds.push_back(Int32());
      }
    }
    shape.itemType.binaryType = NextBinaryType();
    ReadAdditionalInfo(shape.itemType);
    return count;
  }

  void ReadPrimitiveItems(PrimitiveType type, std::uint32_t first, std::size_t count) {
    // The index advances in the body, because a single char sequence can fill two places.
    for (std::size_t i = 0; i < count;) {
      const Value item = ReadPrimitive(type);
      document_.values[first + i++] = item;
      // Four bytes in UTF-8 mean a code point above U+FFFF, which takes two UTF-16 units. In an
      // array of 3, one plain letter and one such sequence fill all the places.
      if (type == PrimitiveType::Char && document_.TextOf(item.primitive).size() == 4) {
        // A char array holds UTF-16 units, and a pair of them travels as one 4-byte
        // sequence: the first item keeps the sequence, the second is its empty half.
        if (i == count) {
          Fail("a surrogate pair overruns its char array" + At(position_ - 4));
        }
        Value half;
        half.kind = Value::Kind::Primitive;
        half.primitive.type = type;
        // The empty half gets a text of its own, so that TextOf works for every item.
        half.primitive.text = AddText({});
        document_.values[first + i++] = half;
      }
    }
  }

  void ReadRecordItems(const MemberType& type, std::uint32_t first, std::size_t count) {
    for (std::size_t i = 0; i < count;) {
      // Stays -1 unless a null run was read, whose length is 0 or more. A run of 0 fills no place
      // but uses up bytes, so the loop still ends.
      std::int64_t run = -1;
      const Value item = ReadRecordValue(type, 0, &run);
      if (run < 0) {
        // The item is read before the slot is looked up, as a nested class may have moved the
        // value array.
        document_.values[first + i++] = item;
      } else if (static_cast<std::uint64_t>(run) > count - i) {
        Fail("a run of " + std::to_string(run) + " nulls overruns its array" + At(position_));
      } else {
        i += static_cast<std::size_t>(run);  // the room made for the items is null already
      }
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  const Schema& schema_;
  Document document_;
  IdTable metadata_;  // class record id -> its layout
  std::vector<std::int32_t> references_;
  // Slots handed out so far over all objects, held against MAX_VALUES.
  std::size_t values_ = 0;
};

}  // namespace

// The result has either a document or a message. Exceptions other than Failure are not caught
// here.
ReadResult Read(std::span<const std::uint8_t> bytes, const Schema& schema) {
  try {
    return {Parser(bytes, schema).Run(), {}};
  } catch (const Failure& failure) {
    return {std::nullopt, failure.message};
  }
}

}  // namespace Nrbf
