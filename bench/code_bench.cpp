// Level codes: writing and reading the 63 shipped levels' codes, opening them (read and
// proven), and the longest wait a code can cause: a board the proof gives up on at its limit
// of positions. Run from a release build, in the repository's root so that
// content/levels/levels.json is found.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/LevelDocument.h"
#include "core/codes/LevelCode.h"
#include "core/codes/ProvenCode.h"

namespace {

std::vector<LevelRecord> ShippedLevels() {
  std::ifstream file("content/levels/levels.json");
  std::stringstream text;
  text << file.rdbuf();
  const LevelDocument document = LevelDocument::Parse(text.str());
  std::vector<LevelRecord> levels;
  for (int i = 0; i < document.Count(); ++i) {
    if (document.Level(i) != nullptr) levels.push_back(*document.Level(i));
  }
  return levels;
}

std::vector<std::string> ShippedCodes() {
  std::vector<std::string> codes;
  const std::vector<LevelRecord> levels = ShippedLevels();
  for (std::size_t i = 0; i < levels.size(); ++i) codes.push_back(LevelCode::Encode(static_cast<int>(i / 21), levels[i]));
  return codes;
}

void BM_EncodeShippedLevels(benchmark::State& state) {
  const std::vector<LevelRecord> levels = ShippedLevels();
  for (auto _ : state) {
    for (std::size_t i = 0; i < levels.size(); ++i) benchmark::DoNotOptimize(LevelCode::Encode(static_cast<int>(i / 21), levels[i]));
  }
}
BENCHMARK(BM_EncodeShippedLevels)->Unit(benchmark::kMicrosecond);

void BM_DecodeShippedCodes(benchmark::State& state) {
  const std::vector<std::string> codes = ShippedCodes();
  for (auto _ : state) {
    for (const std::string& code : codes) benchmark::DoNotOptimize(LevelCode::Decode(code));
  }
}
BENCHMARK(BM_DecodeShippedCodes)->Unit(benchmark::kMicrosecond);

void BM_OpenShippedCodes(benchmark::State& state) {
  const std::vector<std::string> codes = ShippedCodes();
  for (auto _ : state) {
    for (const std::string& code : codes) benchmark::DoNotOptimize(CodeProof::Open(code));
  }
}
BENCHMARK(BM_OpenShippedCodes)->Unit(benchmark::kMillisecond);

// Four kinds of fruit that can never all pair, stones and walls over a full 8 x 6 board: the
// search runs until the limit.
void BM_OpenTooHardCode(benchmark::State& state) {
  LevelRecord level;
  level.dimx = 8;
  level.dimy = 6;
  level.board = {130, 4, 128, 0, 132, 6, 130, 4, 128, 0, 131, 5, 128, 0, 128, 0, 128, 0, 128, 0, 128, 0, 128, 0,
                 129, 3, 128, 0, 128, 1, 128, 0, 128, 0, 128, 0, 128, 0, 132, 6, 128, 0, 128, 0, 128, 0, 128, 0,
                 128, 0, 128, 0, 128, 0, 128, 0, 129, 3, 128, 0, 128, 0, 128, 0, 128, 0, 142, 2, 128, 0, 128, 0,
                 128, 0, 128, 1, 128, 1, 128, 1, 128, 0, 128, 0, 142, 2, 128, 0, 128, 1, 128, 0, 131, 5, 128, 0};
  const std::string code = LevelCode::Encode(0, level);
  for (auto _ : state) {
    const ProvenCode opened = CodeProof::Open(code);
    if (opened.fault != ProvenCode::Fault::TOO_HARD) state.SkipWithError("the board was settled within the limit");
  }
}
BENCHMARK(BM_OpenTooHardCode)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
