// pairadise-savekill: saves the record again and again through the game's own save service,
// for scripts/savekill.sh, which kills it at random moments and checks what the file holds.
//   pairadise-savekill init DIR           writes version 0 of the record
//   pairadise-savekill loop DIR [COUNT]   loads as the game starts, then saves the next
//                                         versions (COUNT of them, or until killed)
//   pairadise-savekill verify DIR         loads as the game starts and prints the version
// Each finished save prints "saved N" at once, so whoever kills the process knows the last
// version that reached the disk; the save in flight is N + 1. A load that finds no file, a
// file kept aside, or a record that is no version prints "fault: ..." and exits 1; a save
// that fails prints "failed N: ..." and exits 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/files/Files.h"
#include "progress/SaveGame.h"
#include "tools/savekill/SaveVersions.h"

namespace {

int Usage() {
  std::fputs("usage: pairadise-savekill init DIR | loop DIR [COUNT] | verify DIR\n", stderr);
  return 2;
}

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

int Fault(const std::string& what) {
  Say("fault: " + what);
  return 1;
}

// What the game finds at start-up, or the fault that a player would have met.
std::optional<std::int32_t> LoadVersion(SaveGame& save, std::string& fault) {
  if (!Engine::Files::Exists(save.FilePath())) {
    fault = "there is no save file, so the game would start afresh";
    return std::nullopt;
  }
  save.Load();
  const std::filesystem::path folder = std::filesystem::path(save.FilePath()).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == SaveGame::KEPT_ASIDE_SUFFIX) {
      fault = "the save file was not a record and was kept aside as " + entry.path().filename().string();
      return std::nullopt;
    }
  }
  if (!save.MatchesFile()) {
    fault = save.Problem();
    return std::nullopt;
  }
  const std::optional<std::int32_t> version = SaveVersions::VersionOf(*save.SaveGameData());
  if (!version) {
    fault = "the save file holds a record that no save wrote (torn, or fresh)";
  }
  return version;
}

int Init(SaveGame& save) {
  save.Load();
  if (save.SaveGameData() == nullptr) {
    return Fault("no record: " + save.Problem());
  }
  *save.SaveGameData() = SaveVersions::Version(0);
  if (!save.Save()) {
    Say("failed 0: " + save.Problem());
    return 1;
  }
  Say("saved 0");
  return 0;
}

int Loop(SaveGame& save, long count) {
  std::string fault;
  const std::optional<std::int32_t> loaded = LoadVersion(save, fault);
  if (!loaded) {
    return Fault(fault);
  }
  Say("loaded " + std::to_string(*loaded));
  for (long done = 0; count < 0 || done < count; ++done) {
    const std::int32_t next = *loaded + static_cast<std::int32_t>(done) + 1;
    *save.SaveGameData() = SaveVersions::Version(next);
    if (!save.Save()) {
      Say("failed " + std::to_string(next) + ": " + save.Problem());
      return 1;
    }
    Say("saved " + std::to_string(next));
  }
  return 0;
}

int Verify(SaveGame& save) {
  std::string fault;
  const std::optional<std::int32_t> loaded = LoadVersion(save, fault);
  if (!loaded) {
    return Fault(fault);
  }
  Say("version " + std::to_string(*loaded));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    return Usage();
  }
  const std::string command = argv[1];
  long count = -1;
  if (argc == 4) {
    char* end = nullptr;
    count = std::strtol(argv[3], &end, 10);
    if (command != "loop" || *end != '\0' || count < 0) {
      return Usage();
    }
  }
  Engine::Files::SetDataDirectory(argv[2]);
  Engine::Runtime runtime;
  SaveGame& save = SaveGame::Instance();
  if (command == "init") {
    return Init(save);
  }
  if (command == "loop") {
    return Loop(save, count);
  }
  if (command == "verify") {
    return Verify(save);
  }
  return Usage();
}
