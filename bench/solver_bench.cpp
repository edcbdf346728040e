// The level solver: positions expanded per second on a hard 8 x 6 board (about two million
// positions, explored to the end), and the time to solve a set of 63 generated levels, in
// three tiers like the game's worlds, and of the shipped levels. Run from a release build,
// in the repository's root so that content/levels/levels.json is found.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "core/LevelDocument.h"
#include "core/LevelRecord.h"
#include "core/generator/Generator.h"
#include "core/solver/Solver.h"

namespace {

// Four kinds of fruit, two stones and six walls spread over the whole board; the fruits
// can never all pair, so the search visits every reachable position.
LevelRecord HardBoard() {
  LevelRecord level;
  level.dimx = 8;
  level.dimy = 6;
  level.board = {130, 4, 128, 0, 132, 6, 130, 4, 128, 0, 131, 5, 128, 0, 128, 0, 128, 0, 128, 0, 128, 0, 128, 0,
                 129, 3, 128, 0, 128, 1, 128, 0, 128, 0, 128, 0, 128, 0, 132, 6, 128, 0, 128, 0, 128, 0, 128, 0,
                 128, 0, 128, 0, 128, 0, 128, 0, 129, 3, 128, 0, 128, 0, 128, 0, 128, 0, 142, 2, 128, 0, 128, 0,
                 128, 0, 128, 1, 128, 1, 128, 1, 128, 0, 128, 0, 142, 2, 128, 0, 128, 1, 128, 0, 131, 5, 128, 0};
  return level;
}

void BM_SolverHardBoard(benchmark::State& state) {
  const LevelRecord level = HardBoard();
  Solver solver;
  std::size_t expanded = 0;
  for (auto _ : state) {
    const SolveResult result = solver.Solve(level);
    expanded += result.expanded;
    benchmark::DoNotOptimize(result.states);
  }
  // Every benchmark here gives the same counters, as the CSV output wants.
  state.counters["levels"] = 1.0;
  state.counters["states/s"] = benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverHardBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

std::vector<LevelRecord> GeneratedLevels() {
  GeneratorConstraints meadow;
  meadow.width = {4, 5};
  meadow.height = {3, 4};
  meadow.fruits = {2, 2};
  meadow.walls = {1, 3};
  meadow.stones = {0, 1};
  meadow.minMoves = 3;
  meadow.maxMoves = 8;

  GeneratorConstraints town = meadow;
  town.width = {5, 7};
  town.height = {4, 5};
  town.fruits = {2, 2, 2};
  town.walls = {2, 4};
  town.stones = {0, 2};
  town.mud = {1, 2};
  town.hedgehogs = {0, 1};
  town.minMoves = 5;
  town.maxMoves = 12;
  town.world = 1;

  GeneratorConstraints forest = town;
  forest.width = {6, 8};
  forest.height = {5, 6};
  forest.walls = {2, 5};
  forest.stones = {1, 2};
  forest.mud = {0, 2};
  forest.arrows = {1, 2};
  forest.anteaters = {0, 1};
  forest.minMoves = 6;
  forest.maxMoves = 15;
  forest.world = 2;

  std::vector<LevelRecord> levels;
  for (GeneratorConstraints constraints : {meadow, town, forest}) {
    constraints.count = 21;
    constraints.tries = 200000;
    constraints.seed = 63;
    for (GeneratedLevel& level : Generator(constraints).Run()) {
      levels.push_back(std::move(level.record));
    }
  }
  return levels;
}

void BM_Solve63GeneratedLevels(benchmark::State& state) {
  const std::vector<LevelRecord> levels = GeneratedLevels();
  Solver solver;
  std::size_t expanded = 0;
  for (auto _ : state) {
    for (const LevelRecord& level : levels) {
      const SolveResult result = solver.Solve(level);
      expanded += result.expanded;
      benchmark::DoNotOptimize(result.solution.data());
    }
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["states/s"] = benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Solve63GeneratedLevels)->Unit(benchmark::kMillisecond);

void BM_SolveShippedLevels(benchmark::State& state) {
  std::ifstream file("content/levels/levels.json");
  std::ostringstream text;
  text << file.rdbuf();
  const LevelDocument document = LevelDocument::Parse(text.str());
  if (!file || !document.Ok()) {
    state.SkipWithError("content/levels/levels.json not found; run from the repository's root");
    return;
  }
  Solver solver;
  std::size_t expanded = 0;
  for (auto _ : state) {
    for (int i = 0; i < document.Count(); ++i) {
      if (const LevelRecord* level = document.Level(i)) {
        const SolveResult result = solver.Solve(*level);
        expanded += result.expanded;
        benchmark::DoNotOptimize(result.solution.data());
      }
    }
  }
  state.counters["levels"] = document.Count();
  state.counters["states/s"] = benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace
