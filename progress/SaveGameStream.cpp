/*
 * Converts between the save record and a stream of objects linked by ids. Writing lays down the
 * root, then two arrays of references, then the entries themselves, so ids are handed out before
 * the objects that bear them are written. Reading lets Nrbf::Read build a Document, from which
 * Mapper copies the values by member name, filling absent entries on the way. The member lists
 * serve both directions: they describe the classes when writing and answer the reader's questions
 * about untyped records.
 */
#include "progress/SaveGameStream.h"

#include <optional>

#include "progress/nrbf/Reader.h"
#include "progress/nrbf/Writer.h"

namespace SaveGameStream {
namespace {

using Nrbf::BinaryType;
using Nrbf::MemberType;
using Nrbf::PrimitiveType;

constexpr std::int32_t ROOT_ID = 1;
constexpr std::int32_t LIBRARY_ID = 2;
constexpr std::int32_t LEVELS_ID = 3;
constexpr std::int32_t ACHIEVEMENTS_ID = 4;
// Entries are numbered on from here by one running counter, levels first and achievements after
// them.
constexpr std::int32_t FIRST_ENTRY_ID = 5;

MemberType Primitive(PrimitiveType type) { return MemberType::Primitive(type); }
MemberType Class(const char* name) { return MemberType::Class(name, LIBRARY_ID); }

// The classes as the game declares them, in declaration order; also the schema for
// streams written without member types.
const std::vector<Nrbf::Member>& RootMembers() {
  // Built once and kept, since a reference to it is returned. Serialise must write the root's
  // values in exactly this order: the stream ties a value to its member by position alone.
  static const std::vector<Nrbf::Member> members = {
      {"version", Primitive(PrimitiveType::Single)},
      {"adsRemoved", Primitive(PrimitiveType::Boolean)},
      {"musicOn", Primitive(PrimitiveType::Boolean)},
      {"soundOn", Primitive(PrimitiveType::Boolean)},
      {"lastLoadedLevel", Primitive(PrimitiveType::Int32)},
      {"tutorialMask", Primitive(PrimitiveType::Int32)},
      {"levelSave", Class("LevelSave[]")},
      {"achievementStats", Class("AchievementSave[]")},
  };
  return members;
}
const std::vector<Nrbf::Member>& LevelMembers() {
  static const std::vector<Nrbf::Member> members = {{"stars", Primitive(PrimitiveType::Int32)}};
  return members;
}
const std::vector<Nrbf::Member>& AchievementMembers() {
  static const std::vector<Nrbf::Member> members = {
      {"unlocked", Primitive(PrimitiveType::Boolean)},
      {"value", Primitive(PrimitiveType::Single)},
  };
  return members;
}

// Nrbf::Read calls this for class records that carry no member types. Returning nullopt for an
// unknown class or member makes the read fail, because the length of the value could not be known.
std::optional<MemberType> KnownMemberType(std::string_view className, std::string_view member) {
  const std::vector<Nrbf::Member>* members = nullptr;
  if (className == "SaveGameData") {
    members = &RootMembers();
  } else if (className == "LevelSave") {
    members = &LevelMembers();
  } else if (className == "AchievementSave") {
    members = &AchievementMembers();
  } else {
    return std::nullopt;
  }
  for (const Nrbf::Member& known : *members) {
    if (known.name == member) {
      return known.type;
    }
  }
  return std::nullopt;
}

// Writes one array's items and returns the ids given to its present entries.
template <class Entry, std::size_t N>
std::vector<std::int32_t> WriteItems(Nrbf::Writer& writer, const std::array<std::optional<Entry>, N>& entries,
                                     std::int32_t& nextId) {
  // Absent entries are counted first so that a run of them becomes one call. For present, absent,
  // absent, present with nextId at 5, the calls are Nulls(0), reference 5, Nulls(2), reference 6,
  // Nulls(0), and the ids returned are 5 and 6.
  std::vector<std::int32_t> ids;
  std::int32_t absentRun = 0;
  for (const auto& entry : entries) {
    if (!entry) {
      ++absentRun;
      continue;
    }
    writer.Nulls(absentRun);
    absentRun = 0;
    ids.push_back(nextId++);
    writer.MemberReference(ids.back());
  }
  // Absent entries after the last present one still belong to the array's declared length, so
  // their run has to be written too.
  writer.Nulls(absentRun);
  return ids;
}

// The first entry carries the class's metadata; every later one points back to it.
template <class Entry, std::size_t N, class WriteValues>
void WriteEntries(Nrbf::Writer& writer, const std::array<std::optional<Entry>, N>& entries,
                  const std::vector<std::int32_t>& ids, const char* className,
                  const std::vector<Nrbf::Member>& members, WriteValues writeValues) {
  // Counts present entries only, as ids does, and so advances apart from the position in entries.
  // The ids must be those WriteItems returned for the same entries; when none is present, ids[0]
  // is never touched.
  std::size_t next = 0;
  for (const auto& entry : entries) {
    if (!entry) {
      continue;
    }
    if (next == 0) {
      writer.ClassWithMembersAndTypes(ids[0], className, members, LIBRARY_ID);
    } else {
      writer.ClassWithId(ids[next], ids[0]);
    }
    writeValues(*entry);
    ++next;
  }
}

// Carries a mapping error from any depth of Mapper to Deserialise, which turns it into
// Loaded::error.
struct Failure {
  std::string message;
};

// Copies a parsed document into a new SaveGameData. It keeps only a reference to the document,
// which must outlive it, and it relies on the reader having found the root.
class Mapper {
 public:
  explicit Mapper(const Nrbf::Document& document) : document_(document) {}

  Loaded Run() {
    Loaded loaded;
    loaded.data = std::make_unique<SaveGameData>();
    SaveGameData& data = *loaded.data;
    const Nrbf::Object& root = ClassNamed(*document_.Root(), "SaveGameData", "the root");
    // The scalar members must all be present with exactly these types; one that is missing or
    // different fails the whole load instead of taking its default.
    data.version = Primitive(root, "version", PrimitiveType::Single).AsSingle();
    data.adsRemoved = Primitive(root, "adsRemoved", PrimitiveType::Boolean).AsBoolean();
    data.musicOn = Primitive(root, "musicOn", PrimitiveType::Boolean).AsBoolean();
    data.soundOn = Primitive(root, "soundOn", PrimitiveType::Boolean).AsBoolean();
    data.lastLoadedLevel = Primitive(root, "lastLoadedLevel", PrimitiveType::Int32).AsInt32();
    data.tutorialMask = Primitive(root, "tutorialMask", PrimitiveType::Int32).AsInt32();
    // A fresh first level is open, as on a first start: a locked one would lock the whole game.
    const auto freshLevel = [](std::size_t index) { return LevelSave{.stars = index == 0 ? 0 : -1}; };
    loaded.filledLevels = MapEntries(
        root, "levelSave", "LevelSave", data.levelSave,
        [&](const Nrbf::Object& entry) {
          return LevelSave{.stars = Primitive(entry, "stars", PrimitiveType::Int32).AsInt32()};
        },
        freshLevel);
    loaded.filledAchievements =
        MapEntries(
            root, "achievementStats", "AchievementSave", data.achievementStats,
            [&](const Nrbf::Object& entry) {
              return AchievementSave{.unlocked = Primitive(entry, "unlocked", PrimitiveType::Boolean).AsBoolean(),
                                     .value = Primitive(entry, "value", PrimitiveType::Single).AsSingle()};
            },
            [](std::size_t) { return AchievementSave{}; });
    return loaded;
  }

 private:
  [[noreturn]] static void Fail(std::string message) { throw Failure{std::move(message)}; }

  const Nrbf::Object& ClassNamed(const Nrbf::Object& object, std::string_view name, const char* what) const {
    // The kind is tested first because detail indexes the layouts only for class objects; for
    // arrays and strings it indexes another list.
    if (object.kind != Nrbf::ObjectKind::Class || document_.LayoutOf(object).name != name) {
      Fail(std::string(what) + " is not a " + std::string(name) + " record");
    }
    return object;
  }

  const Nrbf::Value& MemberOf(const Nrbf::Object& object, const char* name) const {
    const Nrbf::Value* value = document_.Member(object, name);
    if (!value) {
      Fail(document_.LayoutOf(object).name + " has no member \"" + name + "\"");
    }
    return *value;
  }

  // The type has to match exactly, with no conversion: the As functions reinterpret raw bits, so a
  // Double read through AsSingle would give a meaningless number.
  const Nrbf::Primitive& Primitive(const Nrbf::Object& object, const char* name, PrimitiveType type) const {
    const Nrbf::Value& value = MemberOf(object, name);
    if (value.kind != Nrbf::Value::Kind::Primitive || value.primitive.type != type) {
      Fail(document_.LayoutOf(object).name + "." + name + " does not hold a value of its type");
    }
    return value.primitive;
  }

  // Fills entries from the array the member refers to and returns how many had to be made
  // fresh because the stream left them absent.
  template <class Entry, std::size_t N, class Build, class Fresh>
  std::size_t MapEntries(const Nrbf::Object& root, const char* member, const char* className,
                         std::array<std::optional<Entry>, N>& entries, Build build, Fresh fresh) const {
    const Nrbf::Value& value = MemberOf(root, member);
    // Stays empty when the member is null, and then all N entries are made fresh below.
    std::span<const Nrbf::Value> items;
    if (value.kind == Nrbf::Value::Kind::Reference) {
      // The reader resolves every reference; a dangling one is refused all the same.
      const Nrbf::Object* found = document_.Find(value.objectId);
      if (found == nullptr) {
        Fail(std::string("SaveGameData.") + member + " names an object the stream does not hold");
      }
      const Nrbf::Object& array = *found;
      // Lower bounds are not looked at, so items are placed by their position in the stream.
      if (array.kind != Nrbf::ObjectKind::Array || document_.ShapeOf(array).lengths.size() != 1) {
        Fail(std::string("SaveGameData.") + member + " is not a one-dimensional array");
      }
      items = document_.ValuesOf(array);
    } else if (value.kind != Nrbf::Value::Kind::Null) {
      Fail(std::string("SaveGameData.") + member + " is not an array");
    }
    std::size_t filled = 0;
    // N fixes the length of the result, not the stream. An array of 60 present levels gives 3
    // fresh ones at indexes 60 to 62, and items beyond N are ignored.
    for (std::size_t i = 0; i < N; ++i) {
      const Nrbf::Value* item = i < items.size() ? &items[i] : nullptr;
      if (item && item->kind == Nrbf::Value::Kind::Reference) {
        // The reader has matched every reference to an object, so this lookup succeeds. Two items
        // may name the same object; each then gets its own copy of the values.
        const Nrbf::Object& entry = ClassNamed(*document_.Find(item->objectId), className, "an array entry");
        entries[i] = build(entry);
      } else if (!item || item->kind == Nrbf::Value::Kind::Null) {
        entries[i] = fresh(i);
        ++filled;
      } else {
        Fail(std::string("SaveGameData.") + member + " holds a value that is not a record");
      }
    }
    return filled;
  }

  const Nrbf::Document& document_;
};

}  // namespace

// The order of calls is the format: the root's values follow its member list one by one, and the
// array references may name objects that come later.
std::vector<std::uint8_t> Serialise(const SaveGameData& data) {
  Nrbf::Writer writer(2048);
  writer.Header(ROOT_ID);
  writer.Library(LIBRARY_ID, LIBRARY_NAME);
  writer.ClassWithMembersAndTypes(ROOT_ID, "SaveGameData", RootMembers(), LIBRARY_ID);
  writer.Single(data.version);
  writer.Boolean(data.adsRemoved);
  writer.Boolean(data.musicOn);
  writer.Boolean(data.soundOn);
  writer.Int32(data.lastLoadedLevel);
  writer.Int32(data.tutorialMask);
  writer.MemberReference(LEVELS_ID);
  writer.MemberReference(ACHIEVEMENTS_ID);

  // Shared by both arrays to keep ids unique. With all 63 levels present they take 5 to 67, and
  // the achievements start at 68.
  std::int32_t nextId = FIRST_ENTRY_ID;
  writer.BinaryArray(LEVELS_ID, static_cast<std::int32_t>(data.levelSave.size()), Class("LevelSave"));
  const std::vector<std::int32_t> levelIds = WriteItems(writer, data.levelSave, nextId);
  writer.BinaryArray(ACHIEVEMENTS_ID, static_cast<std::int32_t>(data.achievementStats.size()),
                     Class("AchievementSave"));
  const std::vector<std::int32_t> achievementIds = WriteItems(writer, data.achievementStats, nextId);

  // Entries are written in the order their ids were given, after both arrays, so ids rise through
  // the stream.
  WriteEntries(writer, data.levelSave, levelIds, "LevelSave", LevelMembers(),
               [&](const LevelSave& entry) { writer.Int32(entry.stars); });
  WriteEntries(writer, data.achievementStats, achievementIds, "AchievementSave", AchievementMembers(),
               [&](const AchievementSave& entry) {
                 // The same order as in AchievementMembers.
                 writer.Boolean(entry.unlocked);
                 writer.Single(entry.value);
               });
  writer.MessageEnd();
  return writer.Take();
}

Loaded Deserialise(std::span<const std::uint8_t> bytes) {
  Nrbf::ReadResult read = Nrbf::Read(bytes, KnownMemberType);
  if (!read.document) {
    Loaded failed;
    failed.error = std::move(read.error);
    return failed;
  }
  // Only Failure becomes an error text; other exceptions, such as a failed allocation, pass on to
  // the caller.
  try {
    return Mapper(*read.document).Run();
  } catch (const Failure& failure) {
    Loaded failed;
    failed.error = failure.message;
    return failed;
  }
}

}  // namespace SaveGameStream
