/*
 * Checks the save record's binary stream in both directions. What the game writes is compared with
 * a reference stream built field by field; what it reads also comes from streams assembled by
 * hand, in layouts that differ from its own. Small builders turn a record into lists of fields,
 * WriteClass lays these out as class records, and ArrayHeader starts the arrays that hold or point
 * to them. The bytes then go through Deserialise, which must return either a complete record or an
 * error.
 */
#include "progress/SaveGameStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/progress/ByteStream.h"
#include "tests/progress/SaveStreams.h"

namespace {

using NrbfTest::ByteStream;
using SaveTest::CanonicalStream;
using SaveTest::FreshRecord;
using SaveTest::PlayedRecord;
using SaveTest::SameBits;

// Floats are compared by their bits because a played record holds a NaN, which is unequal to
// itself, and a -0.0, which == takes for 0.0. The expected record must have all its entries, as
// they are read unchecked. A failed ASSERT leaves only this helper, not the calling test.
void ExpectSameRecord(const SaveGameData& actual, const SaveGameData& expected) {
  EXPECT_TRUE(SameBits(actual.version, expected.version));
  EXPECT_EQ(actual.adsRemoved, expected.adsRemoved);
  EXPECT_EQ(actual.musicOn, expected.musicOn);
  EXPECT_EQ(actual.soundOn, expected.soundOn);
  EXPECT_EQ(actual.lastLoadedLevel, expected.lastLoadedLevel);
  EXPECT_EQ(actual.tutorialMask, expected.tutorialMask);
  for (std::size_t i = 0; i < expected.levelSave.size(); ++i) {
    ASSERT_TRUE(actual.levelSave[i]) << "level " << i;
    EXPECT_EQ(actual.levelSave[i]->stars, expected.levelSave[i]->stars) << "level " << i;
  }
  for (std::size_t i = 0; i < expected.achievementStats.size(); ++i) {
    ASSERT_TRUE(actual.achievementStats[i]) << "achievement " << i;
    EXPECT_EQ(actual.achievementStats[i]->unlocked, expected.achievementStats[i]->unlocked) << i;
    EXPECT_TRUE(SameBits(actual.achievementStats[i]->value, expected.achievementStats[i]->value)) << i;
  }
}

// gtest's ASSERT macros need a function returning void, so this one can only EXPECT. It returns
// even after a failed load, and callers must assert loaded.data before they use it.
SaveGameStream::Loaded LoadOrFail(const std::vector<std::uint8_t>& bytes) {
  SaveGameStream::Loaded loaded = SaveGameStream::Deserialise(bytes);
  EXPECT_TRUE(loaded.data) << loaded.error;
  return loaded;
}

TEST(SaveGameStream, WritesTheCanonicalRecordsByteForByte) {
  for (const auto& data : {FreshRecord(), PlayedRecord()}) {
    const std::vector<std::uint8_t> bytes = SaveGameStream::Serialise(*data);
    EXPECT_EQ(bytes, CanonicalStream(*data));
    // Values have fixed widths, so only the library name changes the size. The first entry of a
    // class carries the layout; the other 62 levels take 13 bytes each and the other 23
    // achievements 14, which is 806 and 322 of the 1933. One byte is counted for the name's
    // length, so the name must stay under 128 bytes.
    EXPECT_EQ(bytes.size(), 1933 + SaveGameStream::LIBRARY_NAME.size());
  }
  // The values of a first-start record, as they follow the root's member types.
  const std::vector<std::uint8_t> fresh = SaveGameStream::Serialise(*FreshRecord());
  // Little-endian: 00004040 is 3.0f, then ads not removed, music and sound on, level 0 and mask 0.
  // Each 09 is a reference, to object 3 (levels) and object 4 (achievements).
  const std::vector<std::uint8_t> values = NrbfTest::FromHex("00004040 00 01 01 00000000 00000000 09 03000000 09 04000000");
  EXPECT_NE(std::search(fresh.begin(), fresh.end(), values.begin(), values.end()), fresh.end());
}

TEST(SaveGameStream, ReadsBackEveryFieldBitForBit) {
  const auto data = PlayedRecord();
  const std::vector<std::uint8_t> bytes = SaveGameStream::Serialise(*data);
  const SaveGameStream::Loaded loaded = LoadOrFail(bytes);
  ASSERT_TRUE(loaded.data);
  ExpectSameRecord(*loaded.data, *data);
  EXPECT_EQ(loaded.filledLevels + loaded.filledAchievements, 0u);
  EXPECT_EQ(SaveGameStream::Serialise(*loaded.data), bytes);
}

TEST(SaveGameStream, AbsentEntriesAreWrittenAsNullsAndReadBackFresh) {
  auto data = PlayedRecord();
  data->levelSave[1].reset();
  data->levelSave[2].reset();
  data->levelSave[3].reset();
  data->levelSave[62].reset();
  data->achievementStats[0].reset();
  const std::vector<std::uint8_t> bytes = SaveGameStream::Serialise(*data);
  // Level 0 is object 5. 0D 03 is one record for three nulls, levels 1 to 3. Nulls use up no id,
  // so level 4 follows as object 6, not 9.
  const std::vector<std::uint8_t> run = NrbfTest::FromHex("09 05000000 0D 03 09 06000000");
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), run.begin(), run.end()), bytes.end());

  const SaveGameStream::Loaded loaded = LoadOrFail(bytes);
  ASSERT_TRUE(loaded.data);
  EXPECT_EQ(loaded.filledLevels, 4u);
  EXPECT_EQ(loaded.filledAchievements, 1u);
  EXPECT_EQ(loaded.data->levelSave[2]->stars, -1);
  EXPECT_EQ(loaded.data->levelSave[62]->stars, -1);
  EXPECT_EQ(loaded.data->levelSave[4]->stars, data->levelSave[4]->stars);
  EXPECT_FALSE(loaded.data->achievementStats[0]->unlocked);
  EXPECT_EQ(loaded.data->achievementStats[0]->value, 0.0f);
}

// Level 0 is the exception among filled entries: other absent levels come back with -1 stars, this
// one with 0.
TEST(SaveGameStream, AnAbsentFirstLevelComesBackOpen) {
  auto data = PlayedRecord();
  data->levelSave[0].reset();
  const SaveGameStream::Loaded loaded = LoadOrFail(SaveGameStream::Serialise(*data));
  ASSERT_TRUE(loaded.data);
  EXPECT_EQ(loaded.filledLevels, 1u);
  EXPECT_EQ(loaded.data->levelSave[0]->stars, 0) << "a locked first level would lock the whole game";
}

// One member of a class record: its name, type byte, additional info and value bytes.
struct Field {
  std::string name;
  std::vector<std::uint8_t> type;  // BinaryTypeEnum, then the AdditionalInfo
  // Bytes as they stand among the record's values: a bare primitive, or a whole record such as a
  // reference (09 and an id) or a null (10).
  std::vector<std::uint8_t> value;
};

struct ClassShape {
  // Record type 5 states each member's type; type 3 gives only names, so the reader has to know
  // the types itself.
  bool typed = true;
  bool reversed = false;
  std::int32_t library = 2;
};

// The format groups by kind, not by member: all names, all type bytes, all additional info, the
// library id, then all values. Reversing whole fields first keeps these lists in step, and works
// on a copy, so the caller's list stays as it was. A typed record needs at least one type byte per
// field.
void WriteClass(ByteStream& s, std::int32_t id, const std::string& name, std::vector<Field> fields,
                const ClassShape& shape) {
  if (shape.reversed) std::reverse(fields.begin(), fields.end());
  s.U8(shape.typed ? 5 : 3).I32(id).Str(name).I32(static_cast<std::int32_t>(fields.size()));
  for (const Field& f : fields) s.Str(f.name);
  if (shape.typed) {
    for (const Field& f : fields) s.U8(f.type[0]);
    for (const Field& f : fields) s.Raw(std::vector<std::uint8_t>(f.type.begin() + 1, f.type.end()));
  }
  s.I32(shape.library);
  for (const Field& f : fields) s.Raw(f.value);
}

std::vector<std::uint8_t> Bytes(const ByteStream& s) { return s.bytes; }

// The two array members are passed as finished value bytes, so a caller can give a reference or a
// null. A referenced object has to be written elsewhere in the stream under the same id.
std::vector<Field> RootFields(const SaveGameData& d, std::vector<std::uint8_t> levels,
                              std::vector<std::uint8_t> achievements, std::int32_t library) {
  const std::vector<std::uint8_t> lib = Bytes(ByteStream().I32(library));
  std::vector<std::uint8_t> levelType = Bytes(ByteStream().U8(4).Str("LevelSave[]").I32(library));
  std::vector<std::uint8_t> achievementType = Bytes(ByteStream().U8(4).Str("AchievementSave[]").I32(library));
  // In the types, 0 marks a primitive, followed by its kind: 1 bool, 8 32-bit integer, 11 float.
  // Tests change members by index, so the order here matters.
  return {{"version", {0, 11}, Bytes(ByteStream().F32(d.version))},
          {"adsRemoved", {0, 1}, {static_cast<std::uint8_t>(d.adsRemoved)}},
          {"musicOn", {0, 1}, {static_cast<std::uint8_t>(d.musicOn)}},
          {"soundOn", {0, 1}, {static_cast<std::uint8_t>(d.soundOn)}},
          {"lastLoadedLevel", {0, 8}, Bytes(ByteStream().I32(d.lastLoadedLevel))},
          {"tutorialMask", {0, 8}, Bytes(ByteStream().I32(d.tutorialMask))},
          {"levelSave", levelType, std::move(levels)},
          {"achievementStats", achievementType, std::move(achievements)}};
}

std::vector<Field> LevelFields(const LevelSave& e) { return {{"stars", {0, 8}, Bytes(ByteStream().I32(e.stars))}}; }
std::vector<Field> AchievementFields(const AchievementSave& e) {
  return {{"unlocked", {0, 1}, {static_cast<std::uint8_t>(e.unlocked)}},
          {"value", {0, 11}, Bytes(ByteStream().F32(e.value))}};
}

// Starts a one-dimensional array of class objects. The caller must add items for exactly `length`
// slots, where a run of nulls counts for as many slots as it covers.
void ArrayHeader(ByteStream& s, std::int32_t id, std::int32_t length, const char* item, std::int32_t library) {
  s.U8(7).I32(id).U8(0).I32(1).I32(length).U8(4).Str(item).I32(library);
}

TEST(SaveGameStream, ReadsTheRootLastWithEntriesFirstInShuffledOrderAndTheirOwnLibraries) {
  const auto data = PlayedRecord();
  ByteStream s;
  // Ids near the top of the 32-bit range would break a reader that used them as indexes or
  // expected them to start at 1.
  const std::int32_t base = 2000000000;
  s.Header(base + 1);
  s.Library(base + 9, "Entries, Version=9.9.9.9");
  for (std::size_t n = 0; n < 63; ++n) {
    // 17 and 63 share no factor, so each level comes up once, in the order 0, 17, 34, 51, 5 and so
    // on.
    const std::size_t i = (n * 17) % 63;
    WriteClass(s, base + 100 + static_cast<std::int32_t>(i), "LevelSave", LevelFields(*data->levelSave[i]),
               {.typed = true, .reversed = false, .library = base + 9});
  }
  for (std::size_t n = 0; n < 24; ++n) {
    const std::size_t i = 23 - n;
    // Every second entry has its two members swapped, so values must be matched by name,
    // separately for each record.
    WriteClass(s, base + 200 + static_cast<std::int32_t>(i), "AchievementSave", AchievementFields(*data->achievementStats[i]),
               {.typed = true, .reversed = n % 2 == 1, .library = base + 9});
  }
  s.Library(base + 7, "Arrays").Library(base + 8, "Root");
  ArrayHeader(s, base + 4, 24, "AchievementSave", base + 7);
  for (int i = 0; i < 24; ++i) s.Reference(base + 200 + i);
  ArrayHeader(s, base + 3, 63, "LevelSave", base + 7);
  for (int i = 0; i < 63; ++i) s.Reference(base + 100 + i);
  WriteClass(s, base + 1, "SaveGameData",
             RootFields(*data, Bytes(ByteStream().Reference(base + 3)), Bytes(ByteStream().Reference(base + 4)), base + 8),
             {.typed = true, .reversed = true, .library = base + 8});
  const SaveGameStream::Loaded loaded = LoadOrFail(s.End().bytes);
  ASSERT_TRUE(loaded.data);
  ExpectSameRecord(*loaded.data, *data);
}

TEST(SaveGameStream, ReadsClassesWrittenWithoutMemberTypes) {
  const auto data = PlayedRecord();
  // Without member types the stream doesn't say how wide a value is; the reader must take that
  // from the class it knows by name.
  const ClassShape untyped{.typed = false, .reversed = false, .library = 2};
  ByteStream s;
  s.Header(1).Library(2, "Pairadise");
  WriteClass(s, 1, "SaveGameData", RootFields(*data, Bytes(ByteStream().Reference(3)), Bytes(ByteStream().Reference(4)), 2),
             untyped);
  ArrayHeader(s, 3, 63, "LevelSave", 2);
  for (int i = 0; i < 63; ++i) s.Reference(5 + i);
  ArrayHeader(s, 4, 24, "AchievementSave", 2);
  for (int i = 0; i < 24; ++i) s.Reference(68 + i);
  for (std::size_t i = 0; i < 63; ++i) {
    if (i == 0) {
      WriteClass(s, 5, "LevelSave", LevelFields(*data->levelSave[i]), untyped);
    } else {
      // Record type 1 holds its own id, then the id of an earlier record whose layout it takes
      // over, here 5, and then only the values.
      s.U8(1).I32(5 + static_cast<std::int32_t>(i)).I32(5).I32(data->levelSave[i]->stars);
    }
  }
  for (std::size_t i = 0; i < 24; ++i) {
    WriteClass(s, 68 + static_cast<std::int32_t>(i), "AchievementSave", AchievementFields(*data->achievementStats[i]),
               untyped);
  }
  const SaveGameStream::Loaded loaded = LoadOrFail(s.End().bytes);
  ASSERT_TRUE(loaded.data);
  ExpectSameRecord(*loaded.data, *data);
}

TEST(SaveGameStream, ReadsEntriesWrittenInsideTheArraysWithNegativeIds) {
  const auto data = PlayedRecord();
  ByteStream s;
  s.Header(1).Library(2, "Pairadise");
  WriteClass(s, 1, "SaveGameData", RootFields(*data, Bytes(ByteStream().Reference(3)), Bytes(ByteStream().Reference(4)), 2),
             {});
  ArrayHeader(s, 3, 63, "LevelSave", 2);
  for (std::size_t i = 0; i < 63; ++i) {
    const std::int32_t id = -10 - static_cast<std::int32_t>(i);
    if (i == 0) {
      WriteClass(s, id, "LevelSave", LevelFields(*data->levelSave[i]), {});
    } else {
      s.U8(1).I32(id).I32(-10).I32(data->levelSave[i]->stars);
    }
  }
  ArrayHeader(s, 4, 24, "AchievementSave", 2);
  for (std::size_t i = 0; i < 24; ++i) {
    // A library record between two items fills no slot. If it were counted, the 24 slots would be
    // used up after 12 entries.
    s.Library(100 + static_cast<std::int32_t>(i), "Late");
    WriteClass(s, -100 - static_cast<std::int32_t>(i), "AchievementSave", AchievementFields(*data->achievementStats[i]),
               {.typed = true, .reversed = false, .library = 100 + static_cast<std::int32_t>(i)});
  }
  const SaveGameStream::Loaded loaded = LoadOrFail(s.End().bytes);
  ASSERT_TRUE(loaded.data);
  ExpectSameRecord(*loaded.data, *data);
}

TEST(SaveGameStream, FillsNullRunsSharedEntriesShortArraysAndAnAbsentArray) {
  ByteStream s;
  const auto data = PlayedRecord();
  s.Header(1).Library(2, "Pairadise");
  WriteClass(s, 1, "SaveGameData", RootFields(*data, Bytes(ByteStream().Reference(3)), {10}, 2), {});
  ArrayHeader(s, 3, 39, "LevelSave", 2);
  // The items fill 39 slots: object 5 at 0, a run of zero nulls that fills nothing, 5 at 1, three
  // nulls at 2 to 4, thirty at 5 to 34, then 6, 5, a single null and 6 at 35 to 38. Type 13 has a
  // one-byte count, type 14 a four-byte one.
  s.Reference(5).U8(13).U8(0).Reference(5).U8(13).U8(3).U8(14).I32(30).Reference(6).Reference(5).U8(10).Reference(6);
  WriteClass(s, 5, "LevelSave", {{"stars", {0, 8}, Bytes(ByteStream().I32(3))}}, {});
  s.U8(1).I32(6).I32(5).I32(2);
  const SaveGameStream::Loaded loaded = LoadOrFail(s.End().bytes);
  ASSERT_TRUE(loaded.data);
  const auto& levels = loaded.data->levelSave;
  EXPECT_EQ(levels[0]->stars, 3);
  EXPECT_EQ(levels[1]->stars, 3);
  for (std::size_t i = 2; i < 35; ++i) EXPECT_EQ(levels[i]->stars, -1) << i;
  EXPECT_EQ(levels[35]->stars, 2);
  EXPECT_EQ(levels[36]->stars, 3);
  EXPECT_EQ(levels[37]->stars, -1);
  EXPECT_EQ(levels[38]->stars, 2);
  EXPECT_EQ(levels[39]->stars, -1);
  // The two runs, the single null at 37, and levels 39 to 62, which lie beyond the short array: 58
  // of the 63 levels.
  EXPECT_EQ(loaded.filledLevels, 33u + 1u + 24u);
  EXPECT_EQ(loaded.filledAchievements, 24u);
  for (const auto& entry : loaded.data->achievementStats) {
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->unlocked);
  }
}

TEST(SaveGameStream, IgnoresMembersItDoesNotKnowWhateverTheirKind) {
  const auto data = PlayedRecord();
  std::vector<Field> fields = RootFields(*data, Bytes(ByteStream().Reference(3)), Bytes(ByteStream().Reference(4)), 2);
  // Sits between adsRemoved and musicOn, so skipping it by the wrong length would shift the known
  // values behind it.
  fields.insert(fields.begin() + 2, {"playerName", {1}, Bytes(ByteStream().U8(6).I32(200).Str("Zoë"))});
  fields.push_back({"bestTimes", {7, 11}, Bytes(ByteStream().Reference(201))});
  fields.push_back({"nickname", {1}, Bytes(ByteStream().Reference(200))});
  ByteStream s;
  s.Header(1).Library(2, "Pairadise");
  WriteClass(s, 1, "SaveGameData", fields, {});
  s.U8(15).I32(201).I32(2).U8(11).F32(1.5f).F32(2.5f);
  ArrayHeader(s, 3, 63, "LevelSave", 2);
  for (int i = 0; i < 63; ++i) s.Reference(5 + i);
  ArrayHeader(s, 4, 24, "AchievementSave", 2);
  for (int i = 0; i < 24; ++i) s.Reference(68 + i);
  for (std::size_t i = 0; i < 63; ++i) WriteClass(s, 5 + static_cast<std::int32_t>(i), "LevelSave", LevelFields(*data->levelSave[i]), {});
  for (std::size_t i = 0; i < 24; ++i) {
    WriteClass(s, 68 + static_cast<std::int32_t>(i), "AchievementSave", AchievementFields(*data->achievementStats[i]), {});
  }
  const SaveGameStream::Loaded loaded = LoadOrFail(s.End().bytes);
  ASSERT_TRUE(loaded.data);
  ExpectSameRecord(*loaded.data, *data);
}

TEST(SaveGameStream, RejectsStreamsThatAreNotASaveRecord) {
  const auto data = PlayedRecord();
  const std::vector<std::uint8_t> levelSaveRoot =
      Bytes(ByteStream().Header(1).Library(2, "L").U8(5).I32(1).Str("LevelSave").I32(1).Str("stars").U8(0).U8(8).I32(2).I32(3).End());
  auto withRoot = [&](std::vector<Field> fields) {
    ByteStream s;
    s.Header(1).Library(2, "L");
    WriteClass(s, 1, "SaveGameData", std::move(fields), {});
    s.U8(6).I32(3).Str("not an array");
    return s.End().bytes;
  };
  std::vector<Field> intVersion = RootFields(*data, {10}, {10}, 2);
  // An integer is as wide as the float it replaces, four bytes, so only the declared type gives it
  // away.
  intVersion[0] = {"version", {0, 8}, Bytes(ByteStream().I32(3))};
  std::vector<Field> missingMask = RootFields(*data, {10}, {10}, 2);
  missingMask.erase(missingMask.begin() + 5);
  std::vector<Field> stringArray = RootFields(*data, Bytes(ByteStream().Reference(3)), {10}, 2);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  const Case cases[] = {
      {"another root class", levelSaveRoot, "the root is not a SaveGameData record"},
      {"a float member of another type", withRoot(intVersion), "SaveGameData.version"},
      {"a member missing", withRoot(missingMask), "no member \"tutorialMask\""},
      {"an array member holding a string", withRoot(stringArray), "not a one-dimensional array"},
      {"not a stream", {'h', 'e', 'l', 'l', 'o'}, "stream header"},
  };
  for (const Case& c : cases) {
    const SaveGameStream::Loaded loaded = SaveGameStream::Deserialise(c.bytes);
    EXPECT_FALSE(loaded.data) << c.what;
    EXPECT_NE(loaded.error.find(c.error), std::string::npos) << c.what << ": " << loaded.error;
  }
}

// A damaged save is refused with a reason, or read into a whole record: every entry there,
// and a record the game writes and reads back unchanged.
TEST(SaveGameStream, TruncatedAndCorruptedBytesAreRefusedOrReadWhole) {
  const std::vector<std::uint8_t> bytes = SaveGameStream::Serialise(*PlayedRecord());
  // Covers each shorter length, from no bytes at all to a stream that lacks only its final end
  // record.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(length));
    const SaveGameStream::Loaded loaded = SaveGameStream::Deserialise(prefix);
    EXPECT_FALSE(loaded.data) << length;
    EXPECT_FALSE(loaded.error.empty()) << length;
  }
  std::mt19937 random(7);
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::uint8_t> corrupted = bytes;
    // Overwrites one to four bytes; round 6 gives 1 + 6 % 4 = 3. A new byte may equal the old one,
    // so a round can leave the stream intact, and a successful load is allowed.
    for (int flips = 0; flips < 1 + round % 4; ++flips) {
      corrupted[random() % corrupted.size()] = static_cast<std::uint8_t>(random());
    }
    SCOPED_TRACE(testing::Message() << "round " << round);
    const SaveGameStream::Loaded loaded = SaveGameStream::Deserialise(corrupted);
    if (!loaded.data) {
      EXPECT_FALSE(loaded.error.empty());
      ++refused;
      continue;
    }
    EXPECT_TRUE(loaded.error.empty()) << loaded.error;
    // Must come before the comparison below, which reads these entries unchecked. That comparison
    // is bitwise, as damage can turn a float into a NaN.
    for (const auto& entry : loaded.data->levelSave) ASSERT_TRUE(entry);
    for (const auto& entry : loaded.data->achievementStats) ASSERT_TRUE(entry);
    const SaveGameStream::Loaded again = SaveGameStream::Deserialise(SaveGameStream::Serialise(*loaded.data));
    ASSERT_TRUE(again.data) << again.error;
    ExpectSameRecord(*again.data, *loaded.data);
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
