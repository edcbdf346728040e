// daily.json beside the save: what a win writes and a later run reads back, and what becomes
// of a damaged file (kept aside once with one warning, the sound parts read on, the file
// written anew), of members a later version may add, and of a write that fails.
#include "progress/DailyFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/host/HeadlessHost.h"
#include "tests/progress/DataDirectory.h"

#include <nlohmann/json.hpp>

namespace {

using Engine::LogLevel;

// Runs DailyFile on a temporary data directory and judges it by its record, the bytes on disk and
// the number of log messages. The first call of Instance reads the file, so a test that begins
// with a prepared file writes it before that call; Load reads again and plays the next run. A
// damaged file costs one warning and a failed write one error, which is why the tests count
// messages. Day uses the parsed result unchecked, so it may be given real calendar days only.
CalendarDay Day(const char* text) { return *CalendarDay::Parse(text); }

// Adds no terminator, so an empty text makes a file of no bytes, as one of the damaged cases
// needs.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class DailyFileTest : public ::testing::Test {
 protected:
  std::string FileText() const {
    const std::vector<std::uint8_t> bytes = dir.Read(DailyFile::FILE_NAME);
    return {bytes.begin(), bytes.end()};
  }
  // Counts from the start of the test or from the last ClearLog, so a test with several reads has
  // to clear in between.
  std::size_t Logged(LogLevel level) const { return host.LogTexts(level).size(); }

  SaveTest::TemporaryDataDirectory dir;  // before the host, so the service is gone first
  Engine::HeadlessHost host;
};

TEST_F(DailyFileTest, NoFileIsAFreshRecordAndNothingIsWrittenBeforeAWin) {
  const DailyFile& file = DailyFile::Instance();
  EXPECT_EQ(file.Record(), DailyRecord{});
  EXPECT_EQ(file.FilePath(), dir.File(DailyFile::FILE_NAME));
  EXPECT_FALSE(dir.Exists(DailyFile::FILE_NAME));
  // A missing file is the normal first run, not damage, so it must stay silent.
  EXPECT_EQ(Logged(LogLevel::Warning) + Logged(LogLevel::Error), 0u);
}

TEST_F(DailyFileTest, WinsAreWrittenAtOnceAndReadBackByTheNextRun) {
  DailyFile& file = DailyFile::Instance();
  // The two days follow each other, which makes the streak 2.
  ASSERT_TRUE(file.RecordWin(LevelSource::Daily(Day("2027-01-02")), 2, 9));
  ASSERT_TRUE(file.RecordWin(LevelSource::Daily(Day("2027-01-03")), 3, 7));
  ASSERT_TRUE(file.RecordWin(LevelSource::Endless(1), 3, 4));
  // A win in a shipped level is accepted but leaves this record alone: the endless road's highest
  // stays 1 and does not become 4.
  ASSERT_TRUE(file.RecordWin(LevelSource::Shipped(4), 3, 4));
  // Taken as a copy, so that it still holds the state before Load when the two are compared.
  const DailyRecord written = file.Record();
  EXPECT_EQ(written.streak.current, 2);
  EXPECT_EQ(written.endless.highest, 1);

  const nlohmann::json json = nlohmann::json::parse(FileText());
  // The JSON library turns a list of pairs that begin with a string into an object, while the {3}
  // further down becomes an array with one element.
  EXPECT_EQ(json["days"]["2027-01-03"], (nlohmann::json{{"stars", 3}, {"moves", 7}}));
  EXPECT_EQ(json["streak"], (nlohmann::json{{"current", 2}, {"best", 2}, {"lastSolved", "2027-01-03"}}));
  EXPECT_EQ(json["endless"], (nlohmann::json{{"highest", 1}, {"stars", {3}}}));
  // Writing goes through a temporary file that is renamed into place, and none may be left over
  // after success.
  EXPECT_FALSE(dir.Exists(std::string(DailyFile::FILE_NAME) + ".tmp"));

  file.Load();
  EXPECT_EQ(file.Record(), written);
  EXPECT_EQ(Logged(LogLevel::Warning) + Logged(LogLevel::Error), 0u);
}

// The text is what lies on disk before reading. The kept part is compared as parsed JSON, so
// spacing and the order of members do not matter.
struct DamagedCase {
  const char* name;
  const char* text;
  // What reading it keeps, as the file written in its place says it.
  const char* kept;
};

// An empty record as it is written: lastSolved is left out altogether when no day was solved.
constexpr const char* FRESH =
    R"({"days": {}, "streak": {"current": 0, "best": 0}, "endless": {"highest": 0, "stars": []}})";

TEST_F(DailyFileTest, ADamagedFileIsKeptAsideWithOneWarningAndItsSoundPartsGoOn) {
  // Damage costs as little as possible. A bad day is dropped and its neighbours stay; a bad
  // current streak becomes 0 while a sound best is kept. On the endless road places matter, so [3,
  // null, 9] becomes [3, 0, 0] and does not shrink, whereas [3, 2, 1, 3] on a road of 2 is cut to
  // [3, 2]. Huge numbers need their range checked before they are narrowed: 4294967296 forced into
  // 32 bits would turn into 0.
  const DamagedCase cases[] = {
      {"not JSON", R"({"days": {"2027-01-03": )", FRESH},
      {"empty", "", FRESH},
      {"not an object", "[1, 2, 3]", FRESH},
      {"days of a wrong type", R"({"days": [], "endless": {"highest": 2, "stars": [3, 1]}})",
       R"({"days": {}, "streak": {"current": 0, "best": 0}, "endless": {"highest": 2, "stars": [3, 1]}})"},
      {"a day among good ones with stars as text",
       R"({"days": {"2027-01-03": {"stars": "3", "moves": 7}, "2027-01-04": {"stars": 2, "moves": 9}}})",
       R"({"days": {"2027-01-04": {"stars": 2, "moves": 9}}, "streak": {"current": 0, "best": 0},
           "endless": {"highest": 0, "stars": []}})"},
      {"a day that never was", R"({"days": {"2027-02-30": {"stars": 3, "moves": 7}}})", FRESH},
      {"a day not a day", R"({"days": {"yesterday": {"stars": 3, "moves": 7}}})", FRESH},
      {"negative stars", R"({"days": {"2027-01-03": {"stars": -1, "moves": 7}}})", FRESH},
      {"four stars", R"({"days": {"2027-01-03": {"stars": 4, "moves": 7}}})", FRESH},
      {"no moves", R"({"days": {"2027-01-03": {"stars": 3, "moves": 0}}})", FRESH},
      {"a day without moves", R"({"days": {"2027-01-03": {"stars": 3}}})", FRESH},
      {"moves as a fraction", R"({"days": {"2027-01-03": {"stars": 3, "moves": 7.5}}})", FRESH},
      {"huge moves", R"({"days": {"2027-01-03": {"stars": 3, "moves": 99999999999999999999999}}})", FRESH},
      {"a negative streak", R"({"streak": {"current": -3, "best": 5, "lastSolved": "2027-01-03"}})",
       R"({"days": {}, "streak": {"current": 0, "best": 5, "lastSolved": "2027-01-03"},
           "endless": {"highest": 0, "stars": []}})"},
      {"a streak beyond the calendar",
       R"({"streak": {"current": 18446744073709551615, "best": 18446744073709551615, "lastSolved": "2027-01-03"}})",
       R"({"days": {}, "streak": {"current": 0, "best": 0, "lastSolved": "2027-01-03"},
           "endless": {"highest": 0, "stars": []}})"},
      {"a streak without its last day", R"({"streak": {"current": 4, "best": 6}})",
       R"({"days": {}, "streak": {"current": 0, "best": 6}, "endless": {"highest": 0, "stars": []}})"},
      {"a last day not a day", R"({"streak": {"current": 0, "best": 6, "lastSolved": 20270103}})",
       R"({"days": {}, "streak": {"current": 0, "best": 6}, "endless": {"highest": 0, "stars": []}})"},
      {"a best streak below the current", R"({"streak": {"current": 4, "best": 2, "lastSolved": "2027-01-03"}})",
       R"({"days": {}, "streak": {"current": 4, "best": 4, "lastSolved": "2027-01-03"},
           "endless": {"highest": 0, "stars": []}})"},
      {"a negative road", R"({"endless": {"highest": -1, "stars": []}})", FRESH},
      {"a road longer than a lifetime", R"({"endless": {"highest": 4294967296, "stars": []}})", FRESH},
      {"stars beyond the road", R"({"endless": {"highest": 2, "stars": [3, 2, 1, 3]}})",
       R"({"days": {}, "streak": {"current": 0, "best": 0}, "endless": {"highest": 2, "stars": [3, 2]}})"},
      {"a bad star on the road", R"({"endless": {"highest": 3, "stars": [3, null, 9]}})",
       R"({"days": {}, "streak": {"current": 0, "best": 0}, "endless": {"highest": 3, "stars": [3, 0, 0]}})"},
      {"a road of a wrong type", R"({"endless": "far"})", FRESH},
  };
  DailyFile& file = DailyFile::Instance();
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the next damaged file would get a numbered name and the check below would read
    // the previous case's bytes. On the first pass there is nothing to remove, which is no error.
    std::filesystem::remove(dir.File("daily.json.bad"));
    dir.Write(DailyFile::FILE_NAME, Bytes(c.text));
    // Cleared right before the read, so that the one warning expected belongs to this case.
    host.ClearLog();
    file.Load();
    EXPECT_EQ(Logged(LogLevel::Warning), 1u);
    EXPECT_EQ(Logged(LogLevel::Error), 0u);
    // The file set aside must be the original byte for byte, not a repaired copy.
    EXPECT_EQ(dir.Read("daily.json.bad"), Bytes(c.text));
    EXPECT_EQ(nlohmann::json::parse(FileText()), nlohmann::json::parse(c.kept));
    // What was written in its place is sound.
    host.ClearLog();
    // Reading the mended file must give the same record without a warning, or the player would be
    // told of the same damage at each start.
    const DailyRecord mended = file.Record();
    file.Load();
    EXPECT_EQ(file.Record(), mended);
    EXPECT_EQ(Logged(LogLevel::Warning), 0u);
  }
}

TEST_F(DailyFileTest, WinsUpToEveryLimitReadBackSound) {
  DailyDocument document;
  // Everything starts one short of its limit so that the wins below reach it exactly. The list of
  // stars is as long as the road, because stars beyond it count as damage.
  document.record.endless.highest = DailyRecord::MAX_ENDLESS - 1;
  document.record.endless.stars.assign(static_cast<std::size_t>(document.record.endless.highest), 3);
  document.record.streak = {DailyRecord::MAX_STREAK - 1, DailyRecord::MAX_STREAK - 1, Day("9999-12-30")};
  // Written before the first call of Instance, which then reads it.
  dir.Write(DailyFile::FILE_NAME, Bytes(DailyJson::Write(document)));
  DailyFile& file = DailyFile::Instance();
  ASSERT_TRUE(file.RecordWin(LevelSource::Endless(DailyRecord::MAX_ENDLESS), 3, 1));
  // The last day follows 9999-12-30, so the streak goes up to its maximum. The moves are one above
  // their limit; since the file must read back equal and without a warning, RecordWin has to bring
  // them into range before it stores them.
  ASSERT_TRUE(file.RecordWin(LevelSource::Daily(Day("9999-12-31")), 3, DailyRecord::MAX_MOVES + 1));
  const DailyRecord written = file.Record();
  EXPECT_EQ(written.streak.current, DailyRecord::MAX_STREAK);
  file.Load();
  EXPECT_EQ(file.Record(), written);
  EXPECT_EQ(Logged(LogLevel::Warning) + Logged(LogLevel::Error), 0u);
  EXPECT_FALSE(dir.Exists("daily.json.bad"));
}

TEST_F(DailyFileTest, EveryDamagedFileIsKeptUnderItsOwnName) {
  for (const char* text : {"one", "two", "three"}) {
    dir.Write(DailyFile::FILE_NAME, Bytes(text));
    // On the first pass Instance itself already reads "one", sets it aside and writes a sound
    // file, so the Load after it finds no damage. That is why "one" is kept once and "two" gets
    // the number 2.
    DailyFile::Instance().Load();
  }
  EXPECT_EQ(dir.Read("daily.json.bad"), Bytes("one"));
  EXPECT_EQ(dir.Read("daily.json.2.bad"), Bytes("two"));
  EXPECT_EQ(dir.Read("daily.json.3.bad"), Bytes("three"));
}

// Here the first call of Instance meets the folder. Once it is moved aside as a whole, its name is
// free and the win can be written as a regular file.
TEST_F(DailyFileTest, AFolderInTheFilesPlaceIsKeptAside) {
  std::filesystem::create_directory(dir.File(DailyFile::FILE_NAME));
  DailyFile& file = DailyFile::Instance();
  EXPECT_EQ(Logged(LogLevel::Warning), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("daily.json.bad")));
  EXPECT_TRUE(file.RecordWin(LevelSource::Endless(1), 2, 6));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.File(DailyFile::FILE_NAME)));
}

TEST_F(DailyFileTest, MembersOfALaterVersionAreKeptAndAreNoDamage) {
  dir.Write(DailyFile::FILE_NAME,
            Bytes(R"({"version": 2, "shared": {"2027-01-03": true},
                      "days": {"2027-01-03": {"stars": 3, "moves": 7, "seconds": 41}}})"));
  DailyFile& file = DailyFile::Instance();
  EXPECT_EQ(Logged(LogLevel::Warning), 0u);
  EXPECT_FALSE(dir.Exists("daily.json.bad"));
  EXPECT_EQ(file.Record().Daily(Day("2027-01-03")), (DailyResult{3, 7}));
  // This win forces the file to be written again, which is when unknown members could get lost.
  ASSERT_TRUE(file.RecordWin(LevelSource::Daily(Day("2027-01-04")), 2, 9));
  const nlohmann::json json = nlohmann::json::parse(FileText());
  EXPECT_EQ(json["version"], 2);
  EXPECT_EQ(json["shared"], (nlohmann::json{{"2027-01-03", true}}));
  // At the top level version and shared survive the rewrite. Inside a day just stars and moves are
  // written back, so seconds is gone.
  EXPECT_EQ(json["days"]["2027-01-03"], (nlohmann::json{{"stars", 3}, {"moves", 7}}));
}

TEST_F(DailyFileTest, AFailedWriteKeepsTheOldFileAndTheWinInMemory) {
  DailyFile& file = DailyFile::Instance();
  ASSERT_TRUE(file.RecordWin(LevelSource::Daily(Day("2027-01-02")), 3, 5));
  const std::string before = FileText();
  // The hook runs when the new text is ready but not yet renamed into place; returning false makes
  // the write fail at that moment, with the old file untouched.
  Engine::Files::SetBeforeRenameHook([](const std::string&) { return false; });
  // The result tells whether the win was written, not whether it counts: in memory the streak has
  // gone from 1 to 2 all the same.
  EXPECT_FALSE(file.RecordWin(LevelSource::Daily(Day("2027-01-03")), 3, 5));
  EXPECT_EQ(Logged(LogLevel::Error), 1u);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(file.Record().streak.current, 2);
  // The hook is set through a static function and not through this fixture, so it has to be taken
  // out again or later writes would fail as well.
  Engine::Files::SetBeforeRenameHook({});
  // A write stores the whole record, so this unrelated win also carries the one that failed
  // before. The streak of 2 after Load proves it.
  EXPECT_TRUE(file.RecordWin(LevelSource::Endless(1), 1, 9));
  file.Load();
  EXPECT_EQ(file.Record().streak.current, 2);
}

}  // namespace
