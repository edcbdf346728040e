#include "progress/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/host/HeadlessHost.h"
#include "tests/progress/DataDirectory.h"

namespace {

using Engine::LogLevel;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { settings.Reset(); }
  ~SettingsTest() override { settings.Reset(); }

  std::size_t Logged(LogLevel level) const { return host.LogTexts(level).size(); }
  std::string FileText() const {
    const std::vector<std::uint8_t> bytes = dir.Read(Settings::FILE_NAME);
    return {bytes.begin(), bytes.end()};
  }

  SaveTest::TemporaryDataDirectory dir;
  Engine::HeadlessHost host;
  Settings& settings = Settings::Instance();
};

TEST_F(SettingsTest, WithoutAFileTheDefaultsHoldAndNothingIsWrittenOrSaid) {
  settings.Load();
  EXPECT_EQ(settings.Values(), SettingsValues{});
  EXPECT_FALSE(settings.Values().fullscreen);
  EXPECT_TRUE(settings.Values().language.empty());
  EXPECT_FALSE(settings.ReducedMotion());
  EXPECT_EQ(settings.Values().soundVolume, 1.0f);
  EXPECT_EQ(settings.Values().musicVolume, 1.0f);
  EXPECT_FALSE(dir.Exists(Settings::FILE_NAME));
  EXPECT_EQ(Logged(LogLevel::Warning) + Logged(LogLevel::Error), 0u);
}

TEST_F(SettingsTest, EveryChangeIsSavedAndReadBackByTheNextRun) {
  settings.Load();
  int changes = 0;
  const Engine::HandlerKey key(&changes);
  settings.Changed().Add(key, [&changes] { ++changes; });
  settings.SetFullscreen(true);
  settings.SetLanguage("pl");
  settings.SetReducedMotion(true);
  settings.SetSoundVolume(0.25f);
  settings.SetMusicVolume(0.5f);
  settings.SetMusicVolume(0.5f);  // no change: no save, no event
  settings.Changed().Remove(key);
  EXPECT_EQ(changes, 5);
  const SettingsValues saved = settings.Values();

  settings.Reset();
  settings.Load();
  EXPECT_EQ(settings.Values(), saved);
  EXPECT_TRUE(settings.Values().fullscreen);
  EXPECT_EQ(settings.Values().language, "pl");
  EXPECT_TRUE(settings.ReducedMotion());
  EXPECT_EQ(settings.Values().soundVolume, 0.25f);
  EXPECT_EQ(settings.Values().musicVolume, 0.5f);
  EXPECT_FALSE(dir.Exists(std::string(Settings::FILE_NAME) + ".tmp"));
  EXPECT_EQ(Logged(LogLevel::Warning) + Logged(LogLevel::Error), 0u);
}

TEST_F(SettingsTest, NothingIsWrittenBeforeTheFirstLoad) {
  settings.SetReducedMotion(true);
  EXPECT_TRUE(settings.ReducedMotion());
  EXPECT_FALSE(settings.Save());
  EXPECT_FALSE(dir.Exists(Settings::FILE_NAME));
}

TEST_F(SettingsTest, VolumesAreKeptWithinSilenceAndFullVolume) {
  settings.Load();
  settings.SetSoundVolume(-1.0f);
  settings.SetMusicVolume(7.0f);
  EXPECT_EQ(settings.Values().soundVolume, 0.0f);
  EXPECT_EQ(settings.Values().musicVolume, 1.0f);
  dir.Write(Settings::FILE_NAME, Bytes(R"({"soundVolume": 3, "musicVolume": -0.5})"));
  settings.Load();
  EXPECT_EQ(settings.Values().soundVolume, 1.0f);
  EXPECT_EQ(settings.Values().musicVolume, 0.0f);
}

// A member of the wrong type costs only that member: the others are read, the file stays.
TEST_F(SettingsTest, AWrongTypedMemberIsReportedAndDefaultedAndTheRestIsKept) {
  dir.Write(Settings::FILE_NAME,
            Bytes(R"({"fullscreen": "yes", "language": "de", "reducedMotion": true, "soundVolume": [1],)"
                  R"( "musicVolume": 0.75, "somethingNew": 1})"));
  settings.Load();
  EXPECT_FALSE(settings.Values().fullscreen);
  EXPECT_EQ(settings.Values().soundVolume, 1.0f);
  EXPECT_EQ(settings.Values().language, "de");
  EXPECT_TRUE(settings.ReducedMotion());
  EXPECT_EQ(settings.Values().musicVolume, 0.75f);
  EXPECT_EQ(Logged(LogLevel::Error), 2u);
  EXPECT_FALSE(dir.Exists(std::string(Settings::FILE_NAME) + ".bad"));
}

struct DamagedCase {
  const char* name;
  std::function<void(const SaveTest::TemporaryDataDirectory&)> damage;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedSettingsTest : public SettingsTest, public ::testing::WithParamInterface<DamagedCase> {};

// Whatever is in the way is kept as ".bad", the defaults are used with one warning, and the
// next change writes a good file in its place.
TEST_P(DamagedSettingsTest, IsSetAsideAndTheDefaultsAreUsedWithOneWarning) {
  GetParam().damage(dir);
  settings.Load();
  EXPECT_EQ(settings.Values(), SettingsValues{});
  EXPECT_EQ(Logged(LogLevel::Warning), 1u);
  EXPECT_EQ(Logged(LogLevel::Error), 0u);
  const std::string aside = dir.File(std::string(Settings::FILE_NAME) + Settings::KEPT_ASIDE_SUFFIX);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside)));

  settings.SetLanguage("fr");
  settings.Reset();
  settings.Load();
  EXPECT_EQ(settings.Values().language, "fr");
  EXPECT_EQ(Logged(LogLevel::Warning), 1u);
}

const DamagedCase DAMAGED_CASES[] = {
    {"TruncatedJson",
     [](const auto& d) { d.Write(Settings::FILE_NAME, Bytes(R"({"fullscreen": true, "langu)")); }},
    {"Empty", [](const auto& d) { d.Write(Settings::FILE_NAME, {}); }},
    {"NotAnObject", [](const auto& d) { d.Write(Settings::FILE_NAME, Bytes("[true, \"de\"]")); }},
    {"Binary", [](const auto& d) { d.Write(Settings::FILE_NAME, {0x00, 0x01, 0xff, 0xfe}); }},
    {"DirectoryInTheWay",
     [](const auto& d) { std::filesystem::create_directory(d.File(Settings::FILE_NAME)); }},
    // A link to itself cannot be opened, even by root, for whom no permission bit stops a read.
    {"Unreadable",
     [](const auto& d) {
       const std::string file = d.File(Settings::FILE_NAME);
       std::filesystem::create_symlink(file, file);
     }},
    {"TooLarge",
     [](const auto& d) {
       d.Write(Settings::FILE_NAME, std::vector<std::uint8_t>(Settings::MAX_FILE_BYTES + 1, ' '));
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsTest, ::testing::ValuesIn(DAMAGED_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

// When the damaged file cannot even be moved, writing over it would destroy it: the run goes
// on with the defaults and leaves it alone.
TEST_F(SettingsTest, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
  dir.Write(Settings::FILE_NAME, Bytes("{broken"));
  const std::string aside = dir.File(std::string(Settings::FILE_NAME) + Settings::KEPT_ASIDE_SUFFIX);
  std::filesystem::create_directory(aside);
  dir.Write(std::string(Settings::FILE_NAME) + Settings::KEPT_ASIDE_SUFFIX + "/keep", Bytes("x"));
  settings.Load();
  EXPECT_EQ(settings.Values(), SettingsValues{});
  settings.SetReducedMotion(true);
  EXPECT_TRUE(settings.ReducedMotion());
  EXPECT_FALSE(settings.Save());
  EXPECT_EQ(FileText(), "{broken");
  EXPECT_EQ(Logged(LogLevel::Warning), 1u);
}

TEST(SettingsFormat, RoundTripsEveryValue) {
  const SettingsValues values{true, "es", true, 0.125f, 0.0f};
  const auto parsed = ParseSettings(FormatSettings(values));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, values);
}

}  // namespace
