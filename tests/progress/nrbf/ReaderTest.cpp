/*
 * Feeds hand-built byte streams to Nrbf::Read and checks either the document it returns or the
 * error text. Valid streams come from two hex constants or from ByteStream chains, in which a root
 * record is followed by its values, further top-level records and the end mark. Results are
 * followed through the document: values carry object ids, ids lead to objects, and objects lead to
 * layouts, arrays or texts. The later tests damage or shorten such streams and expect a refusal
 * with a reason, or a document whose indexes and references all hold.
 */
#include "progress/nrbf/Reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/progress/ByteStream.h"

namespace {

using Nrbf::BinaryType;
using Nrbf::MemberType;
using Nrbf::ObjectKind;
using Nrbf::PrimitiveType;
using Nrbf::Value;
using NrbfTest::ByteStream;
using NrbfTest::FromHex;

const std::vector<std::uint8_t> kLevelSaveRoot = FromHex(
    "00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00"
    "00 0C 02 00 00 00 03 4C 69 62 05 01 00 00 00 09"
    "4C 65 76 65 6C 53 61 76 65 01 00 00 00 05 73 74"
    "61 72 73 00 08 02 00 00 00 03 00 00 00 0B");

// The items refer to objects 3 and 4 before those are written, so a reference cannot be judged at
// the point where it is read. Object 4 brings no layout of its own and names object 3 instead.
const std::vector<std::uint8_t> kArrayWithNullAndClassWithId = FromHex(
    "00 01000000 FFFFFFFF 01000000 00000000"
    "0C 02000000 03 4C6962"
    "07 01000000 00 01000000 03000000 04 09 4C6576656C53617665 02000000"
    "09 03000000 0A 09 04000000"
    "05 03000000 09 4C6576656C53617665 01000000 05 7374617273 00 08 02000000"
    "FFFFFFFF 01 04000000 03000000 02000000 0B");

// The object of that id; a missing one fails the test (by throwing) instead of crashing it.
const Nrbf::Object& ObjectOf(const Nrbf::Document& document, std::int32_t id) {
  const Nrbf::Object* object = document.Find(id);
  if (object == nullptr) {
    throw std::runtime_error("the document holds no object " + std::to_string(id));
  }
  return *object;
}

// A refused stream is recorded as a failure, yet the test goes on with an empty document; ObjectOf
// then ends it by throwing instead of following a null pointer.
Nrbf::Document ReadOrFail(const std::vector<std::uint8_t>& bytes, const Nrbf::Schema& schema = {}) {
  Nrbf::ReadResult result = Nrbf::Read(bytes, schema);
  EXPECT_TRUE(result.document) << result.error;
  return result.document ? std::move(*result.document) : Nrbf::Document{};
}

std::int32_t IntMember(const Nrbf::Document& document, const Nrbf::Object& object, const char* name) {
  const Value* value = document.Member(object, name);
  EXPECT_TRUE(value && value->kind == Value::Kind::Primitive) << name;
  return value ? value->primitive.AsInt32() : 0;
}

// The start of a stream whose root (id 1) is one class "Box" with the given members, each
// declared as in types; the caller appends the values, top-level records and MessageEnd.
ByteStream BoxWith(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& members) {
  ByteStream s;
  s.Header(1).Library(2, "Lib").U8(5).I32(1).Str("Box").I32(static_cast<std::int32_t>(members.size()));
  // The format groups member data by kind, not by member: first the names, then the type bytes,
  // then whatever extra bytes the types need. For {7, 8} the second loop writes 7 and the third
  // writes 8; for {1} the third writes nothing. A declaration must hold at least its type byte,
  // since second[0] is read from it.
  for (const auto& member : members) s.Str(member.first);
  for (const auto& member : members) s.U8(member.second[0]);
  for (const auto& member : members) s.Raw(std::vector<std::uint8_t>(member.second.begin() + 1, member.second.end()));
  s.I32(2);
  return s;
}

TEST(NrbfReader, ReadsTheFormatsOwnExamples) {
  const Nrbf::Document single = ReadOrFail(kLevelSaveRoot);
  ASSERT_NE(single.Root(), nullptr);
  EXPECT_EQ(single.LayoutOf(ObjectOf(single, single.rootId)).name, "LevelSave");
  EXPECT_EQ(IntMember(single, ObjectOf(single, single.rootId), "stars"), 3);
  EXPECT_EQ(single.libraries.at(2), "Lib");

  const Nrbf::Document array = ReadOrFail(kArrayWithNullAndClassWithId);
  const Nrbf::Object* root = array.Root();
  ASSERT_TRUE(root && root->kind == ObjectKind::Array);
  const auto items = array.ValuesOf(*root);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].kind, Value::Kind::Null);
  EXPECT_EQ(IntMember(array, ObjectOf(array, items[0].objectId), "stars"), -1);
  const Nrbf::Object& repeated = ObjectOf(array, items[2].objectId);
  EXPECT_EQ(array.LayoutOf(repeated).name, "LevelSave");
  EXPECT_EQ(IntMember(array, repeated, "stars"), 2);
}

TEST(NrbfReader, ReadsStringsOnceAndByReference) {
  const std::vector<std::uint8_t> stringType = {1};
  ByteStream s = BoxWith({{"a", stringType}, {"b", stringType}, {"c", stringType}});
  // The string is defined in place with id 5 for a, referred to for b, and replaced by a null for
  // c, so a and b lead to one object.
  s.U8(6).I32(5).Str("héllo").Reference(5).U8(10).End();
  const Nrbf::Document document = ReadOrFail(s.bytes);
  const Nrbf::Object& box = ObjectOf(document, document.rootId);
  const Value* a = document.Member(box, "a");
  const Value* b = document.Member(box, "b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->objectId, 5);
  EXPECT_EQ(b->objectId, 5);
  EXPECT_EQ(document.TextOf(ObjectOf(document, 5)), "héllo");
  EXPECT_EQ(document.Member(box, "c")->kind, Value::Kind::Null);
}

TEST(NrbfReader, ReadsPrimitiveArraysIncludingCharsOutsideTheBasicPlane) {
  ByteStream s = BoxWith({{"numbers", {7, 8}}, {"letters", {7, 3}}});
  s.Reference(3).Reference(4);
  s.U8(15).I32(3).I32(3).U8(8).I32(1).I32(-2).I32(3);
  // "aé€" and one character that needs a surrogate pair: five UTF-16 units.
  s.U8(15).I32(4).I32(5).U8(3).Raw({'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}).End();
  const Nrbf::Document document = ReadOrFail(s.bytes);
  const auto numbers = document.ValuesOf(ObjectOf(document, 3));
  ASSERT_EQ(numbers.size(), 3u);
  EXPECT_EQ(numbers[1].primitive.AsInt32(), -2);
  const auto letters = document.ValuesOf(ObjectOf(document, 4));
  // Ten bytes of UTF-8 give five items, because the length 5 counts UTF-16 units: one each for the
  // first three characters and two for the last. The first unit of the pair carries the whole
  // character and the second an empty text, so item indexes stay in step with units.
  ASSERT_EQ(letters.size(), 5u);
  EXPECT_EQ(document.TextOf(letters[2].primitive), "€");
  EXPECT_EQ(document.TextOf(letters[3].primitive), "😀");
  EXPECT_EQ(document.TextOf(letters[4].primitive), "");
}

TEST(NrbfReader, ExpandsNullRunsOfBothKinds) {
  ByteStream s;
  s.Header(1).U8(17).I32(1).I32(7);
  // Items by record: the string fills 0, the run of 3 fills 1 to 3, the run of 0 fills nothing,
  // the run of 2 with its 32-bit count fills 4 and 5, and the reference fills 6.
  s.U8(6).I32(2).Str("x").U8(13).U8(3).U8(13).U8(0).U8(14).I32(2).Reference(2).End();
  const Nrbf::Document document = ReadOrFail(s.bytes);
  const auto items = document.ValuesOf(ObjectOf(document, document.rootId));
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[0].objectId, 2);
  for (std::size_t i = 1; i <= 5; ++i) EXPECT_EQ(items[i].kind, Value::Kind::Null) << i;
  EXPECT_EQ(items[6].objectId, 2);
}

TEST(NrbfReader, ReadsBoxedValuesInlineClassesAndLibrariesInsideAnObjectArray) {
  ByteStream s;
  s.Header(1).U8(16).I32(1).I32(3);
  s.U8(8).U8(8).I32(42);
  // Library records may stand between items and do not count as items. The class written in place
  // has the id -5, and the array item keeps that id so the object can be found.
  s.Library(7, "Other").Library(8, "More").U8(5).I32(-5).Str("Pair").I32(1).Str("x").U8(0).U8(11).I32(8).F32(0.5f);
  s.U8(8).U8(5).Str("-12.50").End();
  const Nrbf::Document document = ReadOrFail(s.bytes);
  const auto items = document.ValuesOf(ObjectOf(document, document.rootId));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].primitive.AsInt32(), 42);
  const Nrbf::Object& pair = ObjectOf(document, items[1].objectId);
  EXPECT_EQ(items[1].objectId, -5);
  EXPECT_EQ(document.Member(pair, "x")->primitive.AsSingle(), 0.5f);
  EXPECT_EQ(document.TextOf(items[2].primitive), "-12.50");
}

TEST(NrbfReader, TakesMemberTypesFromTheSchemaWhenTheStreamHasNone) {
  ByteStream s;
  // Record 3 lists member names without types, so the reader cannot tell how many bytes a value
  // takes unless the schema answers. The schema is asked by class and member name, and an empty
  // answer means unknown. The same bytes are read again below without a schema and must be
  // refused.
  s.Header(1).Library(2, "Lib").U8(3).I32(1).Str("LevelSave").I32(1).Str("stars").I32(2).I32(7).End();
  const Nrbf::Schema schema = [](std::string_view cls, std::string_view member) -> std::optional<MemberType> {
    if (cls == "LevelSave" && member == "stars") {
      return MemberType::Primitive(PrimitiveType::Int32);
    }
    return std::nullopt;
  };
  const Nrbf::Document document = ReadOrFail(s.bytes, schema);
  EXPECT_EQ(IntMember(document, ObjectOf(document, document.rootId), "stars"), 7);

  const Nrbf::ReadResult unknown = Nrbf::Read(s.bytes);
  EXPECT_FALSE(unknown.document);
  EXPECT_NE(unknown.error.find("without member types"), std::string::npos) << unknown.error;
}

TEST(NrbfReader, ReadsMultiDimensionalAndOffsetArrays) {
  ByteStream s;
  s.Header(1).U8(7).I32(1).U8(2).I32(2).I32(2).I32(3).U8(0).U8(8);
  for (int i = 0; i < 6; ++i) s.I32(i);
  // This array has the length 2 and the lower bound 5. ValuesOf still counts from zero, so the
  // second value, 8, is at [1], while the bound is found through ShapeOf.
  s.U8(7).I32(2).U8(3).I32(1).I32(2).I32(5).U8(0).U8(2).U8(9).U8(8).End();
  const Nrbf::Document document = ReadOrFail(s.bytes);
  const auto grid = document.ValuesOf(ObjectOf(document, document.rootId));
  ASSERT_EQ(grid.size(), 6u);
  EXPECT_EQ(grid[5].primitive.AsInt32(), 5);
  const Nrbf::Object& offset = ObjectOf(document, 2);
  EXPECT_EQ(document.ShapeOf(offset).lowerBounds, std::vector<std::int32_t>{5});
  EXPECT_EQ(document.ValuesOf(offset)[1].primitive.bits, 8u);
}

TEST(NrbfReader, AcceptsTheLargestIdsAndLongLengthForms) {
  constexpr std::int32_t big = std::numeric_limits<std::int32_t>::max();
  ByteStream s;
  // 0x89 0x00 spells the length 9 in two bytes where one would do: the low seven bits of 0x89 are
  // 9, its high bit announces another byte, and that byte adds 0. The class id is the largest
  // 32-bit signed value and the library id is one less.
  s.Header(big).Library(big - 1, "Lib").U8(5).I32(big).Raw({0x89, 0x00}).Raw({'L', 'e', 'v', 'e', 'l', 'S', 'a', 'v', 'e'});
  s.I32(1).Str("stars").U8(0).U8(8).I32(big - 1).I32(9).End();
  const Nrbf::Document document = ReadOrFail(s.bytes);
  EXPECT_EQ(document.LayoutOf(ObjectOf(document, document.rootId)).name, "LevelSave");
  EXPECT_EQ(IntMember(document, ObjectOf(document, document.rootId), "stars"), 9);
}

struct BadStream {
  const char* what;
  std::vector<std::uint8_t> bytes;
  const char* error;
};

std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::uint8_t> Nested(int depth) {
  ByteStream s = BoxWith({{"next", {2}}});
  // Each round opens a box as the value of the previous box's only member, with ids -2, -3 and so
  // on to keep them distinct. The single null after the loop fills the innermost member; the outer
  // ones already hold their boxes.
  for (int i = 0; i < depth; ++i) s.U8(5).I32(-2 - i).Str("Box").I32(1).Str("next").U8(2).I32(2);
  s.U8(10).End();
  return s.bytes;
}

TEST(NrbfReader, RejectsMalformedStreamsWithAClearError) {
  const std::vector<std::uint8_t> header = ByteStream().Header(1).bytes;
  // What follows the 17 header bytes (one record byte and four 32-bit numbers): the library, the
  // class and the end. One case also drops the first 9 bytes of this, which is the library record
  // (1 + 4 + 1 + 3), while the class still names library 2.
  const std::vector<std::uint8_t> body = std::vector<std::uint8_t>(kLevelSaveRoot.begin() + 17, kLevelSaveRoot.end());
  // Two cases mark the edge of a string length. Four bytes 0xFF and then 0x07 give 2^31 - 1, a
  // legal length that the stream cannot supply; 0x08 in the fifth place goes beyond 31 bits and is
  // refused as a length. In the huge array a five-byte null run claims 2^31 - 1 items, so the size
  // of the stream alone cannot limit the item count and a separate bound is needed.
  const BadStream cases[] = {
      {"no bytes", {}, "stream header"},
      {"another format", FromHex("89 50 4E 47 0D 0A 1A 0A"), "stream header"},
      {"version 2.0", Concat(ByteStream().U8(0).I32(1).I32(-1).I32(2).I32(0).bytes, body), "version 2.0"},
      {"unknown record", Concat(header, {0x13}), "unknown record type 19"},
      {"method call", Concat(header, {0x15}), "method call/return records are not supported"},
      {"member record at top level", Concat(header, {0x0A}), "cannot stand at the top level"},
      {"second header", Concat(header, header), "cannot stand at the top level"},
      {"bytes after the end", Concat(kLevelSaveRoot, {0x00}), "follow the end"},
      {"no MessageEnd", std::vector<std::uint8_t>(kLevelSaveRoot.begin(), kLevelSaveRoot.end() - 1), "ends early"},
      {"root missing", Concat(ByteStream().Header(9).bytes, body), "root object 9"},
      {"dangling reference", BoxWith({{"a", {2}}}).Reference(77).End().bytes, "object 77"},
      {"zero reference", BoxWith({{"a", {2}}}).Reference(0).End().bytes, "not positive"},
      {"duplicate id", Concat(header, ByteStream().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End().bytes),
       "two objects have the id 1"},
      {"ClassWithId first", Concat(header, ByteStream().U8(1).I32(1).I32(5).I32(0).End().bytes), "no earlier class"},
      {"unknown library", Concat(header, std::vector<std::uint8_t>(body.begin() + 9, body.end())), "library 2"},
      {"library twice", Concat(Concat(header, ByteStream().Library(2, "a").bytes), body), "defined twice"},
      {"null run overruns", Concat(header, ByteStream().U8(16).I32(1).I32(2).U8(13).U8(3).End().bytes), "overruns"},
      {"null run among members", BoxWith({{"a", {2}}}).U8(13).U8(1).End().bytes, "among class members"},
      {"array as a member value", BoxWith({{"a", {5}}}).U8(16).I32(3).I32(0).End().bytes, "member or item position"},
      {"boxed value for a class member", BoxWith({{"a", {4, 1, 'X', 2, 0, 0, 0}}}).U8(8).U8(8).I32(1).End().bytes,
       "typed primitive"},
      {"length of six bytes", Concat(header, ByteStream().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x08}).bytes),
       "past five bytes"},
      {"invalid UTF-8", Concat(header, ByteStream().U8(6).I32(1).Raw({2, 0xC0, 0x80}).End().bytes), "UTF-8"},
      {"encoded surrogate", Concat(header, ByteStream().U8(6).I32(1).Raw({3, 0xED, 0xA0, 0x80}).End().bytes), "UTF-8"},
      {"string longer than the stream", Concat(header, ByteStream().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).bytes),
       "ends early"},
      {"negative member count", Concat(header, ByteStream().Library(2, "L").U8(5).I32(1).Str("A").I32(-1).bytes),
       "negative"},
      {"forbidden primitive type", BoxWith({{"a", {0, 18}}}).End().bytes, "primitive type 18"},
      {"unknown member type", BoxWith({{"a", {9}}}).End().bytes, "member type 9"},
      {"huge array", Concat(header, ByteStream().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).bytes),
       "larger than"},
      {"primitive array longer than the stream", Concat(header, ByteStream().U8(15).I32(1).I32(1 << 20).U8(8).bytes),
       "ends early"},
      {"huge rank", Concat(header, ByteStream().U8(7).I32(1).U8(2).I32(0x7FFFFFFF).bytes), "ends early"},
      {"surrogate pair overruns", Concat(header, ByteStream().U8(15).I32(1).I32(1).U8(3).Raw({0xF0, 0x9F, 0x98, 0x80}).End().bytes),
       "surrogate pair"},
      {"nested too deep", Nested(Nrbf::MAX_NESTING + 1), "nested"},
  };
  for (const BadStream& c : cases) {
    const Nrbf::ReadResult result = Nrbf::Read(c.bytes);
    EXPECT_FALSE(result.document) << c.what;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
  }
  // The deepest permitted nesting is still read; the last case above is one level deeper.
  EXPECT_TRUE(Nrbf::Read(Nested(Nrbf::MAX_NESTING)).document);
}

TEST(NrbfReader, EveryTruncationOfAValidStreamFailsCleanly) {
  for (const auto* stream : {&kLevelSaveRoot, &kArrayWithNullAndClassWithId}) {
    // Stops one byte short of the whole stream, so even the longest prefix lacks the end mark.
    for (std::size_t length = 0; length < stream->size(); ++length) {
      const std::vector<std::uint8_t> prefix(stream->begin(), stream->begin() + static_cast<long>(length));
      EXPECT_FALSE(Nrbf::Read(prefix).document) << "prefix of " << length << " bytes";
    }
  }
}

// What a damaged stream may come to: refused with a reason, or read into a document whose
// every index stays inside it, so that a caller walking it can never read out of bounds.
void ExpectRefusedOrSound(const std::vector<std::uint8_t>& bytes, const std::string& what) {
  const Nrbf::ReadResult result = Nrbf::Read(bytes);
  if (!result.document) {
    EXPECT_FALSE(result.error.empty()) << what << ": refused without a reason";
    return;
  }
  const Nrbf::Document& document = *result.document;
  EXPECT_TRUE(result.error.empty()) << what << ": read, yet an error: " << result.error;
  ASSERT_NE(document.Root(), nullptr) << what << ": read without its root";
  // NO_TEXT marks a value without text and is allowed; another number must index texts.
  const auto textInside = [&](std::uint32_t text) { return text == Nrbf::NO_TEXT || text < document.texts.size(); };
  for (const Nrbf::Object& object : document.objects) {
    // The sum is taken in size_t, so on a 64-bit platform a large first plus count cannot wrap at
    // 32 bits and pass. A failed ASSERT leaves this function before ValuesOf is asked for a range
    // outside values.
    ASSERT_LE(std::size_t{object.first} + object.count, document.values.size()) << what;
    switch (object.kind) {
      case ObjectKind::Class:
        ASSERT_LT(object.detail, document.layouts.size()) << what;
        EXPECT_EQ(object.count, document.LayoutOf(object).memberNames.size()) << what;
        break;
      case ObjectKind::Array:
        ASSERT_LT(object.detail, document.arrays.size()) << what;
        break;
      case ObjectKind::String:
        ASSERT_LT(object.detail, document.texts.size()) << what;
        break;
    }
    for (const Value& value : document.ValuesOf(object)) {
      if (value.kind == Value::Kind::Reference) {
        EXPECT_NE(document.Find(value.objectId), nullptr) << what << ": dangling reference " << value.objectId;
      } else if (value.kind == Value::Kind::Primitive) {
        EXPECT_TRUE(textInside(value.primitive.text)) << what;
      }
    }
  }
}

TEST(NrbfReader, FlippedAndRandomBytesAreRefusedOrReadSoundly) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> byte(0, 255);
  int refused = 0;
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> bytes = kArrayWithNullAndClassWithId;
    // The two changes may hit the same byte or write the value already there, so a round can leave
    // the stream valid; refusals are therefore counted, not demanded in each round.
    bytes[static_cast<std::size_t>(random()) % bytes.size()] = static_cast<std::uint8_t>(byte(random));
    bytes[static_cast<std::size_t>(random()) % bytes.size()] = static_cast<std::uint8_t>(byte(random));
    ExpectRefusedOrSound(bytes, "flipped round " + std::to_string(round));
    refused += Nrbf::Read(bytes).document ? 0 : 1;
    std::vector<std::uint8_t> noise(static_cast<std::size_t>(random()) % 64);
    for (auto& b : noise) b = static_cast<std::uint8_t>(byte(random));
    // Starting with 0, the header's record byte, takes the noise past the record type and into the
    // header's fields.
    if (!noise.empty()) noise[0] = 0;
    ExpectRefusedOrSound(noise, "noise round " + std::to_string(round));
  }
  // Most bytes of the stream are structure, so most damage must be noticed.
  EXPECT_GT(refused, 1000);
}

}  // namespace
