/*
 * Calls the record methods of Nrbf::Writer in stream order and compares the collected bytes with
 * literal ones. The caller supplies the ids, writes the values a class has declared right after
 * its record, and closes a full stream with MessageEnd. The two full streams are the same ones the
 * reader tests take as input, which ties both sides to one format.
 */
#include "progress/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/progress/ByteStream.h"

namespace {

using Nrbf::BinaryType;
using Nrbf::MemberType;
using Nrbf::PrimitiveType;
using NrbfTest::FromHex;

const MemberType kInt32 = MemberType::Primitive(PrimitiveType::Int32);

TEST(NrbfWriter, WritesAClassWithOneMemberAsTheFormatsOwnExampleDoes) {
  const Nrbf::Member members[] = {{"stars", kInt32}};
  Nrbf::Writer writer;
  writer.Header(1);
  writer.Library(2, "Lib");
  writer.ClassWithMembersAndTypes(1, "LevelSave", members, 2);
  writer.Int32(3);
  writer.MessageEnd();
  EXPECT_EQ(writer.Bytes(), FromHex("00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00"
                                    "00 0C 02 00 00 00 03 4C 69 62 05 01 00 00 00 09"
                                    "4C 65 76 65 6C 53 61 76 65 01 00 00 00 05 73 74"
                                    "61 72 73 00 08 02 00 00 00 03 00 00 00 0B"));
}

TEST(NrbfWriter, WritesAnArrayWithANullAndARepeatedClass) {
  const Nrbf::Member members[] = {{"stars", kInt32}};
  Nrbf::Writer writer;
  writer.Header(1);
  writer.Library(2, "Lib");
  writer.BinaryArray(1, 3, MemberType::Class("LevelSave", 2));
  // The references go out before objects 3 and 4 are written; with the null they make up the three
  // items announced above.
  writer.MemberReference(3);
  writer.Nulls(1);
  writer.MemberReference(4);
  writer.ClassWithMembersAndTypes(3, "LevelSave", members, 2);
  writer.Int32(-1);
  // Object 4 takes its member list from object 3, so only the two ids and the value follow.
  writer.ClassWithId(4, 3);
  writer.Int32(2);
  writer.MessageEnd();
  EXPECT_EQ(writer.Bytes(), FromHex("00 01000000 FFFFFFFF 01000000 00000000"
                                    "0C 02000000 03 4C6962"
                                    "07 01000000 00 01000000 03000000 04 09 4C6576656C53617665 02000000"
                                    "09 03000000 0A 09 04000000"
                                    "05 03000000 09 4C6576656C53617665 01000000 05 7374617273 00 08 02000000"
                                    "FFFFFFFF 01 04000000 03000000 02000000 0B"));
}

TEST(NrbfWriter, WritesNullRunsAsDotNetDoes) {
  struct Case {
    int count;
    std::vector<std::uint8_t> bytes;
  };
  // One null is a single byte, 2 to 255 use a one-byte count, and 256 no longer fits, so it takes
  // a 32-bit count, low byte first.
  const Case cases[] = {
      {0, {}},
      {1, FromHex("0A")},
      {2, FromHex("0D 02")},
      {255, FromHex("0D FF")},
      {256, FromHex("0E 00010000")},
  };
  for (const Case& c : cases) {
    Nrbf::Writer writer;
    writer.Nulls(c.count);
    EXPECT_EQ(writer.Bytes(), c.bytes) << c.count << " nulls";
  }
}

TEST(NrbfWriter, WritesStringLengthsInTheirShortestForm) {
  struct Case {
    std::size_t length;
    std::vector<std::uint8_t> prefix;
  };
  // Seven bits per byte, lowest first, with the high bit set while more follow: 300 is 2 * 128 +
  // 44, so 0x80 + 44 gives AC and then comes 02.
  const Case cases[] = {
      {0, FromHex("00")},        {5, FromHex("05")},          {127, FromHex("7F")},
      {128, FromHex("80 01")},   {300, FromHex("AC 02")},     {16384, FromHex("80 80 01")},
  };
  for (const Case& c : cases) {
    Nrbf::Writer writer;
    writer.Library(2, std::string(c.length, 'x'));
    const std::vector<std::uint8_t>& bytes = writer.Bytes();
    // The 5 is the record byte and the 32-bit library id ahead of the length. ASSERT is used
    // because the next check slices by these sizes.
    ASSERT_EQ(bytes.size(), 5 + c.prefix.size() + c.length);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 5, bytes.begin() + 5 + static_cast<long>(c.prefix.size())),
              c.prefix)
        << "length " << c.length;
  }
}

TEST(NrbfWriter, WritesFloatsAsTheirExactBits) {
  Nrbf::Writer writer;
  writer.Single(3.0f);
  // -0.0f compares equal to 0.0f, so only the bytes, here a lone sign bit, show that it was kept.
  writer.Single(-0.0f);
  writer.Boolean(true);
  writer.Boolean(false);
  EXPECT_EQ(writer.Bytes(), FromHex("00004040 00000080 01 00"));
}

}  // namespace
