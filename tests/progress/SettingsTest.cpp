#include "progress/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/host/HeadlessHost.h"
#include "tests/progress/DataDirectory.h"

namespace {

using Engine::LogLevel;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class SettingsTest : public ::testing::Test {
 protected:
  // Members are built before this body and destroyed after the destructor's, so both resets run
  // while the directory and the host exist.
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
  // The key is made from the address of a local that the handler also captures, while settings
  // outlives the test. The handler is therefore removed before the local goes away.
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

  // With the values in memory dropped first, the ones compared below can only have come from the
  // file.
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
  // Before a Load, a setter still changes the value in memory, but Save returns false and no file
  // appears.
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
  // The limits hold for file contents as well as for the setters: 3 is read as 1 and -0.5 as 0.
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
  // One error for the string in fullscreen and one for the array in soundVolume; the unknown
  // member somethingNew adds none.
  EXPECT_EQ(Logged(LogLevel::Error), 2u);
  EXPECT_FALSE(dir.Exists(std::string(Settings::FILE_NAME) + ".bad"));
}

struct DamagedCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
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
  // symlink_status looks at the entry itself. In the Unreadable case the moved link points at a
  // name that no longer exists, so following it would find nothing.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside)));

  settings.SetLanguage("fr");
  settings.Reset();
  settings.Load();
  EXPECT_EQ(settings.Values().language, "fr");
  // The count is still the one from the first Load, so the replacement file was read without a new
  // warning.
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
    {"TooLarge",
     [](const auto& d) {
       d.Write(Settings::FILE_NAME, std::vector<std::uint8_t>(Settings::MAX_FILE_BYTES + 1, ' '));
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsTest, ::testing::ValuesIn(DAMAGED_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

// When the damaged file cannot even be moved, writing over it would destroy it: the run goes
// on with the defaults and leaves it alone.
// The folder's path is as long as the system allows for the settings file, so every name
// it could be kept aside under is too long: a failed rename that stops even root.
TEST_F(SettingsTest, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
  std::string deep = dir.Path();
  const std::size_t fileLength = std::string("/").size() + std::string(Settings::FILE_NAME).size();
  while (deep.size() + fileLength < PATH_MAX - 1) {
    deep += "/" + std::string(std::min<std::size_t>(200, PATH_MAX - 2 - fileLength - deep.size()), 'd');
  }
  ASSERT_TRUE(std::filesystem::create_directories(deep));
  Engine::Files::SetDataDirectory(deep);
  const std::string file = Engine::Files::Join(deep, Settings::FILE_NAME);
  std::ofstream(file) << "{broken";
  settings.Load();
  EXPECT_EQ(settings.Values(), SettingsValues{});
  settings.SetReducedMotion(true);
  EXPECT_TRUE(settings.ReducedMotion());
  EXPECT_FALSE(settings.Save());
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{broken");
  EXPECT_EQ(Logged(LogLevel::Warning), 1u);
  EXPECT_NE(host.LogTexts(LogLevel::Warning).front().find("nor set aside"), std::string::npos);
}

// A second damaged file used to be renamed over the first one's ".bad" copy.
TEST_F(SettingsTest, EachDamagedFileIsKeptUnderItsOwnName) {
  const char* const damaged[] = {"{first", "[\"second\"]", "third"};
  for (const char* text : damaged) {
    dir.Write(Settings::FILE_NAME, Bytes(text));
    settings.Load();
  }
  const std::string file = std::string(Settings::FILE_NAME);
  const std::vector<std::uint8_t> first = dir.Read(file + ".bad");
  const std::vector<std::uint8_t> second = dir.Read(file + ".2.bad");
  const std::vector<std::uint8_t> third = dir.Read(file + ".3.bad");
  EXPECT_EQ(std::string(first.begin(), first.end()), damaged[0]);
  EXPECT_EQ(std::string(second.begin(), second.end()), damaged[1]);
  EXPECT_EQ(std::string(third.begin(), third.end()), damaged[2]);
  EXPECT_EQ(Logged(LogLevel::Warning), 3u);
}

// A file that cannot be opened (a link to itself, which stops even root; for a player, no
// permission) used to be moved aside as damaged, and the next change wrote the defaults in
// its place.
TEST_F(SettingsTest, AnUnreadableFileIsLeftInPlaceAndNeverWrittenOver) {
  const std::string file = dir.File(Settings::FILE_NAME);
  std::filesystem::create_symlink(file, file);
  settings.Load();
  EXPECT_EQ(settings.Values(), SettingsValues{});
  EXPECT_EQ(Logged(LogLevel::Warning), 1u);
  settings.SetLanguage("de");
  EXPECT_EQ(settings.Values().language, "de");
  EXPECT_FALSE(settings.Save());
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_FALSE(dir.Exists(std::string(Settings::FILE_NAME) + Settings::KEPT_ASIDE_SUFFIX));
  EXPECT_EQ(Logged(LogLevel::Error), 0u);

  // Once it can be read again, it is used and written as usual.
  std::filesystem::remove(file);
  dir.Write(Settings::FILE_NAME, Bytes(R"({"language": "pl"})"));
  settings.Load();
  EXPECT_EQ(settings.Values().language, "pl");
  settings.SetReducedMotion(true);
  EXPECT_NE(FileText().find("\"reducedMotion\": true"), std::string::npos) << FileText();
}

// Any number is clamped into 0..1; one beyond a double's range used to make the reader refuse
// the whole file, and one beyond a float's range to give full volume. The other members are
// read all the same, and a string that looks like a number is left alone.
TEST(SettingsVolumes, AnyNumberIsClampedAndTheOtherMembersAreKept) {
  struct Case {
    const char* volume;
    float expected;
  };
  const Case cases[] = {
      {"0.25", 0.25f},   {"-0.5", 0.0f},  {"3", 1.0f},        {"-1e308", 0.0f},   {"1e308", 1.0f},
      {"-1e400", 0.0f},  {"1e400", 1.0f}, {"-1E+999", 0.0f},  {"1e-400", 0.0f},   {"-0", 0.0f},
      {"1e39", 1.0f},    {"-1e39", 0.0f}, {"123456789012345678901234567890", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    Engine::HeadlessHost host;
    const std::string text = std::string(R"({"language": "1e400", "musicVolume": )") + c.volume +
                             R"(, "soundVolume": 0.5, "reducedMotion": true})";
    const std::optional<SettingsValues> values = ParseSettings(text);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->musicVolume, c.expected);
    EXPECT_EQ(values->soundVolume, 0.5f);
    EXPECT_EQ(values->language, "1e400");
    EXPECT_TRUE(values->reducedMotion);
    EXPECT_TRUE(host.LogTexts(LogLevel::Error).empty());
  }
}

TEST(SettingsVolumes, ADocumentThatIsNoObjectStaysRefusedWhateverItsNumbers) {
  for (const char* text : {"1e400", "[1e400]", R"({"musicVolume": 1e400)", R"({"a\"": 1e400 x})"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseSettings(text));
  }
}

TEST(SettingsFormat, RoundTripsEveryValue) {
  // Each value differs from its default, so a member lost on the way would show.
  const SettingsValues values{true, "es", true, 0.125f, 0.0f};
  const auto parsed = ParseSettings(FormatSettings(values));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, values);
}

}  // namespace
