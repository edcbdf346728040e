/*
 * Exercises the resource lookup by name against files on disk. The Resources tests first make a
 * HeadlessHost, whose log they read back, then a TempContent whose Dir() serves as the content
 * folder, and then write files and ask for them by slash-separated names. A failed lookup is
 * checked from both sides: the empty or false result, and the text of the error left in the log.
 * The ContentSearch test uses neither helper and looks for the folder of the build tree.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/host/HeadlessHost.h"
#include "engine/resources/ResourceName.h"
#include "engine/resources/Resources.h"
#include "tests/engine/TempContent.h"

namespace {

using Engine::LogLevel;
namespace Resources = Engine::Resources;

// Looks for a fragment of a line, so the wording around a name can change without breaking a test.
// An empty error log gives false.
bool AnyErrorMentions(const Engine::HeadlessHost& host, const std::string& text) {
  for (const std::string& line : host.LogTexts(LogLevel::Error)) {
    if (line.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(Resources, ReadsTextAndBytesByName) {
  Engine::HeadlessHost host;
  EngineTest::TempContent content;
  content.Write("levels/levels.json", "{\"levels\":[]}");
  // The explicit length of 4 keeps the zero byte and what follows it; built from the bare literal,
  // the string would end after "a".
  content.Write("data/blob.bin", std::string("a\0b\xff", 4));

  EXPECT_EQ(Resources::Text("levels/levels.json"), "{\"levels\":[]}");
  const auto bytes = Resources::Bytes("data/blob.bin");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{'a', 0, 'b', 0xff}));
  EXPECT_TRUE(Resources::Exists("levels/levels.json"));
  EXPECT_TRUE(host.LogTexts(LogLevel::Error).empty());
}

TEST(Resources, MissingResourceIsAnErrorNamingItAndTheFolder) {
  Engine::HeadlessHost host;
  EngineTest::TempContent content;

  EXPECT_FALSE(Resources::Text("levels/none.json"));
  EXPECT_FALSE(Resources::Bytes("levels/none.json"));
  EXPECT_FALSE(Resources::Exists("levels/none.json"));
  // The quotes are part of the text searched for, so the message has to show the name in quotes.
  EXPECT_TRUE(AnyErrorMentions(host, "\"levels/none.json\""));
  EXPECT_TRUE(AnyErrorMentions(host, content.Dir().string()));
}

TEST(Resources, AFolderIsNotAResource) {
  Engine::HeadlessHost host;
  EngineTest::TempContent content;
  content.Write("levels/levels.json", "{}");

  // The folder does exist on disk, made by the write above, so a path that is merely present is
  // not enough.
  EXPECT_FALSE(Resources::Text("levels"));
  EXPECT_TRUE(AnyErrorMentions(host, "\"levels\""));
}

TEST(Resources, NamesThatLeaveTheContentFolderAreRefused) {
  Engine::HeadlessHost host;
  EngineTest::TempContent content;
  // Lies in the parent of the content folder, so "../secret.txt" points at a real file and cannot
  // fail merely because nothing is there.
  EngineTest::TempContent::WriteAt(content.Root() / "secret.txt", "secret");
  content.Write("a/b.txt", "inside");

  const std::string outside = (content.Root() / "secret.txt").string();
  // Each name is paired with a fragment of the reason expected for it. "a/.." would resolve to the
  // content folder itself and is still refused, so the rule goes by the parts of the name and not
  // by where it ends up. The last name needs its length of 9: seven characters, the NUL and the
  // "x".
  const struct {
    std::string name;
    const char* why;
  } cases[] = {
      {outside, "absolute"},          {"../secret.txt", ".."},     {"a/../../secret.txt", ".."},
      {"a/..", ".."},                 {"..", ".."},                {"a\\b.txt", "'\\'"},
      {"C:/secret.txt", "':'"},       {"", "empty"},               {"a//b.txt", "empty folder"},
      {std::string("a/b.txt\0x", 9), "NUL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the "refused" of an earlier case would satisfy the check for a later one.
    host.ClearLog();
    EXPECT_NE(Resources::NameProblem(c.name).find(c.why), std::string::npos) << Resources::NameProblem(c.name);
    EXPECT_FALSE(Resources::Text(c.name));
    EXPECT_FALSE(Resources::Exists(c.name));
    EXPECT_TRUE(AnyErrorMentions(host, "refused"));
  }
  EXPECT_EQ(Resources::NameProblem("a/b.txt"), "");
  EXPECT_EQ(Resources::NameProblem("fonts/Quicksand-Bold.ttf"), "");
  EXPECT_EQ(Resources::NameProblem("prefabs/Fruit Shadow.json"), "");
  // Two dots are a problem only as a whole part of the name; "..b" is an ordinary folder name.
  EXPECT_EQ(Resources::NameProblem("a/..b/c"), "");
}

TEST(Resources, LocateWithExtensionPrefersTheFirstExtensionListed) {
  Engine::HeadlessHost host;
  EngineTest::TempContent content;
  content.Write("sound/pair.wav", "w");
  content.Write("sound/pair.ogg", "o");
  content.Write("sound/click.wav", "w");

  // Both files exist, so only the order of the list decides. For "sound/click" the first extension
  // finds nothing and the second is tried.
  EXPECT_EQ(Resources::LocateWithExtension("sound/pair", {".ogg", ".wav"}), content.Dir() / "sound/pair.ogg");
  EXPECT_EQ(Resources::LocateWithExtension("sound/click", {".ogg", ".wav"}), content.Dir() / "sound/click.wav");
  EXPECT_FALSE(Resources::LocateWithExtension("sound/none", {".ogg", ".wav"}));
  EXPECT_TRUE(AnyErrorMentions(host, "\"sound/none\""));
  EXPECT_FALSE(Resources::LocateWithExtension("../sound/pair", {".ogg"}));
}

TEST(Resources, ListsAFolderSortedAndFilteredByExtension) {
  Engine::HeadlessHost host;
  EngineTest::TempContent content;
  content.Write("prefabs/Fruit1.json", "{}");
  content.Write("prefabs/Fruit Shadow.json", "{}");
  content.Write("prefabs/notes.txt", "");
  content.Write("prefabs/nested/Deep.json", "{}");

  // The names keep their folder, so they can be handed straight back to the lookup. A space sorts
  // before "1", which puts "Fruit Shadow" first; the text file and the nested folder's file are
  // left out.
  EXPECT_EQ(Resources::List("prefabs", ".json"),
            (std::vector<std::string>{"prefabs/Fruit Shadow.json", "prefabs/Fruit1.json"}));
  // Unlike a missing file, a missing folder is just an empty list and logs no error.
  EXPECT_TRUE(Resources::List("absent", ".json").empty());
  EXPECT_TRUE(host.LogTexts(LogLevel::Error).empty());
}

TEST(Resources, AMissingContentFolderIsRefusedAndTheOldOneKept) {
  Engine::HeadlessHost host;
  EngineTest::TempContent content;

  EXPECT_FALSE(Resources::SetContentDirectory(content.Root() / "nowhere"));
  EXPECT_EQ(Resources::ContentDirectory(), content.Dir());
  EXPECT_TRUE(AnyErrorMentions(host, "nowhere"));
}

}  // namespace

namespace {

TEST(ContentSearch, ProgramsInTheBuildTreeFindItsContentFolder) {
  const Resources::ContentSearch search = Resources::FindContentDirectory();
  ASSERT_TRUE(search.found);
  EXPECT_EQ(*search.found, std::filesystem::path(PAIRADISE_BUILT_CONTENT_DIR).lexically_normal());
  // The search ends at the candidate that succeeds, so the last one tried is the one found. It is
  // kept as it was given, while the found path is normalised.
  EXPECT_EQ(search.tried.back(), std::filesystem::path(PAIRADISE_BUILT_CONTENT_DIR));
}

}  // namespace
