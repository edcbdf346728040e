// The save record: serialise it, parse it, and one whole save (write, flush, rename) into a
// data directory on this machine's disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/host/HeadlessHost.h"
#include "progress/SaveGame.h"
#include "progress/SaveGameStream.h"

namespace {

std::unique_ptr<SaveGameData> PlayedRecord() {
  auto data = std::make_unique<SaveGameData>();
  // The values cycle through 0, 1, 2 and 3, so slot 6 holds 6 % 4 = 2.
  for (std::size_t i = 0; i < data->levelSave.size(); ++i) {
    data->levelSave[i] = LevelSave{static_cast<std::int32_t>(i % 4)};
  }
  // Even entries hold true and the float grows by a half per entry: entry 3 gets false and 1.5.
  for (std::size_t i = 0; i < data->achievementStats.size(); ++i) {
    data->achievementStats[i] = AchievementSave{i % 2 == 0, 0.5f * static_cast<float>(i)};
  }
  return data;
}

void BM_SerialiseSaveRecord(benchmark::State& state) {
  const auto data = PlayedRecord();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SaveGameStream::Serialise(*data));
  }
}
BENCHMARK(BM_SerialiseSaveRecord)->Unit(benchmark::kMicrosecond);

void BM_ParseSaveRecord(benchmark::State& state) {
  // Serialised once before the loop, so the timing covers parsing alone.
  const std::vector<std::uint8_t> bytes = SaveGameStream::Serialise(*PlayedRecord());
  for (auto _ : state) {
    benchmark::DoNotOptimize(SaveGameStream::Deserialise(bytes));
  }
}
BENCHMARK(BM_ParseSaveRecord)->Unit(benchmark::kMicrosecond);

void BM_WholeSave(benchmark::State& state) {
  // mkdtemp writes the final name over the six X characters in place, so the pattern must be a
  // writable string ending in them.
  std::string pattern = (std::filesystem::temp_directory_path() / "pairadise-bench-XXXXXX").string();
  const std::string dir = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
  Engine::Files::SetDataDirectory(dir);
  {
    // The inner block destroys the host before the data directory is reset and deleted below.
    Engine::HeadlessHost host;
    SaveGame& save = SaveGame::Instance();
    save.Load();
    for (auto _ : state) {
      // SkipWithError does not leave the loop by itself, hence the break; the cleanup after the
      // block still runs.
      if (!save.Save()) {
        state.SkipWithError("the save failed");
        break;
      }
    }
  }
  Engine::Files::SetDataDirectory({});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeSave)->Unit(benchmark::kMicrosecond);

}  // namespace
