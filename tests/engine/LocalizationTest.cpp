/*
 * Checks how texts are looked up by key and how the language is chosen. Small JSON tables are
 * written to a temporary content folder; lookups then go through the current language, English and
 * at last the key itself, and the host's log shows which problems were reported. The language
 * state is global, so the fixture resets it before and after each test. A second fixture also
 * takes over the environment variables that tell the device's language.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/host/HeadlessHost.h"
#include "engine/text/Localization.h"
#include "tests/engine/TempContent.h"

namespace {

using Engine::LogLevel;
namespace Localization = Engine::Localization;

class LocalizationTest : public ::testing::Test {
 protected:
  // The tables differ on purpose: German lacks only_en and Portuguese has just one text, so a
  // fallback can be told from a direct hit. The reset comes last, so no language state from an
  // earlier test remains once these tables are in place.
  LocalizationTest() {
    content.Write("text/en.json", R"({"play":"Play","levels":"Levels","only_en":"English only"})");
    content.Write("text/de.json", R"({"play":"Spielen","levels":"Level"})");
    content.Write("text/pt-BR.json", R"({"play":"Jogar"})");
    Localization::Reset();
  }
  // Runs before the members are destroyed, so the state is reset while the host and the content
  // folder still exist.
  ~LocalizationTest() override { Localization::Reset(); }

  Engine::HeadlessHost host;
  EngineTest::TempContent content;
};

TEST_F(LocalizationTest, TextsComeFromTheCurrentLanguageThenEnglishThenTheKey) {
  EXPECT_EQ(Localization::Language(), "en");
  EXPECT_EQ(Localization::Text("play"), "Play");
  ASSERT_TRUE(Localization::SetLanguage("de"));
  EXPECT_EQ(Localization::Text("play"), "Spielen");
  EXPECT_EQ(Localization::Text("only_en"), "English only");
  // Falling back to English is normal for a partly translated table and logs nothing; only a key
  // that English lacks too is worth a warning.
  EXPECT_TRUE(host.LogTexts(LogLevel::Warning).empty());

  EXPECT_EQ(Localization::Text("missing"), "missing");
  EXPECT_EQ(Localization::Text("missing"), "missing");
  EXPECT_EQ(Localization::Text("also_missing"), "also_missing");
  const auto warnings = host.LogTexts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u) << "one warning per missing key";
  EXPECT_NE(warnings[0].find("\"missing\""), std::string::npos);
}

TEST_F(LocalizationTest, SwitchingToALanguageWithoutTextsKeepsTheCurrentOne) {
  int changes = 0;
  // The handler refers to the local counter, so it must be removed, under the same key, before
  // this test returns.
  Localization::LanguageChanged().Add(Engine::HandlerKey(this), [&] { ++changes; });
  ASSERT_TRUE(Localization::SetLanguage("de"));
  // Choosing the current language again succeeds but announces no change, so the counter stays at
  // 1.
  EXPECT_TRUE(Localization::SetLanguage("de"));
  EXPECT_EQ(changes, 1);

  // A code must be a plain language name and not a path: "../text/en" would lead back to the
  // English table if it were simply joined to the folder. Each of the five refusals logs one
  // warning.
  for (const char* code : {"fr", "../text/en", "", "en/../de", "de.json"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(Localization::SetLanguage(code));
    EXPECT_EQ(Localization::Language(), "de");
  }
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(host.LogTexts(LogLevel::Warning).size(), 5u);
  Localization::LanguageChanged().Remove(Engine::HandlerKey(this));
}

TEST_F(LocalizationTest, ListsTheLanguagesThatHaveTexts) {
  // The order is alphabetical and not the order of writing, which was en, de, pt-BR.
  EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"de", "en", "pt-BR"}));
}

// A table that is not an object is refused whole and the language stays. A single bad value, such
// as the number 7, costs only that text, which then comes from English. Each of the two logs one
// error.
TEST_F(LocalizationTest, ABrokenTableIsAnErrorAndEnglishStands) {
  content.Write("text/pl.json", R"(["not", "an", "object"])");
  content.Write("text/fr.json", R"({"play":"Jouer","levels":7})");

  EXPECT_FALSE(Localization::SetLanguage("pl"));
  EXPECT_EQ(Localization::Language(), "en");
  ASSERT_TRUE(Localization::SetLanguage("fr"));
  EXPECT_EQ(Localization::Text("play"), "Jouer");
  EXPECT_EQ(Localization::Text("levels"), "Levels") << "a text that is not a string is skipped";
  EXPECT_EQ(host.LogTexts(LogLevel::Error).size(), 2u);
}

// Clears the variables that can name a language, so the result does not depend on the machine
// running the tests, and puts them back afterwards.
class DeviceLanguageTest : public LocalizationTest {
 protected:
  DeviceLanguageTest() {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt and not as an empty string, so that the destructor
      // can unset it again instead of leaving it set to nothing.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~DeviceLanguageTest() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  static constexpr const char* kVariables[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "SDL_PREFERRED_LOCALES"};

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DeviceLanguageTest, TheDevicesLanguageIsUsedWhenItHasTexts) {
  // The encoding after the dot is dropped and the underscore matches the hyphen of the file name,
  // so pt_BR.UTF-8 finds pt-BR. Japanese has no table here and ends at English.
  const struct {
    const char* lang;
    const char* expected;
  } cases[] = {
      {"de_DE.UTF-8", "de"},
      {"pt_BR.UTF-8", "pt-BR"},
      {"ja_JP.UTF-8", "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(Localization::DeviceLanguage(), c.expected);
  }
  setenv("LANG", "de_DE.UTF-8", 1);
  // DeviceLanguage only answers which language fits; this call makes it the current one.
  Localization::UseDeviceLanguage();
  EXPECT_EQ(Localization::Language(), "de");
}

TEST_F(DeviceLanguageTest, TheCommandLinesLanguageComesFirst) {
  setenv("LANG", "de_DE.UTF-8", 1);
  Localization::SetPreferredLanguage("pt-BR");
  EXPECT_EQ(Localization::DeviceLanguage(), "pt-BR");
  EXPECT_TRUE(host.LogTexts(LogLevel::Warning).empty());

  // A preferred language without texts is passed over with a warning, and the device's own
  // language is used as if none had been asked for.
  Localization::SetPreferredLanguage("xx");
  EXPECT_EQ(Localization::DeviceLanguage(), "de");
  EXPECT_EQ(host.LogTexts(LogLevel::Warning).size(), 1u);
}

// The start-up chooses the language twice (before the save is read and after); a --lang
// without texts is one warning, and a second such language its own.
TEST_F(DeviceLanguageTest, AnUnknownCommandLineLanguageIsWarnedOfOnce) {
  setenv("LANG", "de_DE.UTF-8", 1);
  Localization::SetPreferredLanguage("xx");
  Localization::UseDeviceLanguage();
  Localization::UseDeviceLanguage();
  EXPECT_EQ(Localization::Language(), "de");
  EXPECT_EQ(host.LogTexts(LogLevel::Warning).size(), 1u);

  Localization::SetPreferredLanguage("yy");
  // The warning is kept to one per language name and not one per run: "xx" was looked up twice for
  // one warning, and "yy" brings the total to two.
  Localization::UseDeviceLanguage();
  const std::vector<std::string> warnings = host.LogTexts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[1].find("\"yy\""), std::string::npos) << warnings[1];
}

}  // namespace
