// The hint: the time to find the next move from every position a player can reach in the
// 63 shipped levels (every position a sequence of moves leaves in play, the start included),
// and the worst of them timed on its own. Run from a release build, in the repository's
// root so that content/levels/levels.json is found.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/BasicBoard.h"
#include "core/LevelDocument.h"
#include "core/SilentBoardListener.h"
#include "core/solver/HintSolver.h"
#include "core/solver/MoveOutcome.h"

namespace {

using PlainBoard = BasicBoard<SilentBoardListener>;

struct Position {
  int level = 0;
  int depth = 0;  // fewest moves from the level's start
  PlainBoard board{SilentBoardListener::Shared()};
};

std::string TopCodes(const PlainBoard& board) {
  std::string codes;
  for (int r = 0; r < board.Height(); ++r) {
    for (int c = 0; c < board.Width(); ++c) {
      codes.push_back(static_cast<char>('a' + board.At(c, r).top));
    }
  }
  return codes;
}

// Breadth-first, so each position is kept with its fewest moves from the start.
std::vector<Position> ReachablePositions() {
  std::ifstream in("content/levels/levels.json");
  std::stringstream text;
  text << in.rdbuf();
  const LevelDocument levels = LevelDocument::Parse(text.str());
  std::vector<Position> positions;
  for (int index = 0; index < levels.Count(); ++index) {
    const LevelRecord* level = levels.Level(index);
    if (level == nullptr) {
      continue;
    }
    Position start;
    start.level = index;
    start.board.LoadLevel(*level, 0);
    std::set<std::string> known{TopCodes(start.board)};
    std::size_t next = positions.size();
    positions.push_back(start);
    for (; next < positions.size(); ++next) {
      for (int direction = 0; direction < MOVE_DIRECTIONS; ++direction) {
        Position moved = positions[next];
        if (PlayMove(moved.board, static_cast<eMove>(direction)) != MoveOutcome::CONTINUES) {
          continue;
        }
        if (known.insert(TopCodes(moved.board)).second) {
          ++moved.depth;
          positions.push_back(moved);
        }
      }
    }
  }
  return positions;
}

const std::vector<Position>& Positions() {
  static const std::vector<Position> positions = ReachablePositions();
  return positions;
}

double SecondsFor(HintSolver& hints, const PlainBoard& board) {
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(hints.Next(board));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The slowest position: every position is timed once, then the slowest few again, by the
// best of several tries, so that a stray interruption does not pick the worst.
const Position& Slowest() {
  static const Position* slowest = [] {
    constexpr std::size_t CANDIDATES = 32;
    constexpr int TRIES = 5;
    HintSolver hints;
    std::vector<std::pair<double, const Position*>> timed;
    for (const Position& position : Positions()) {
      timed.emplace_back(SecondsFor(hints, position.board), &position);
    }
    const std::size_t kept = std::min(CANDIDATES, timed.size());
    std::partial_sort(timed.begin(), timed.begin() + static_cast<std::ptrdiff_t>(kept), timed.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    const Position* worst = nullptr;
    double worstSeconds = -1.0;
    for (std::size_t i = 0; i < kept; ++i) {
      double best = timed[i].first;
      for (int attempt = 0; attempt < TRIES; ++attempt) {
        best = std::min(best, SecondsFor(hints, timed[i].second->board));
      }
      if (best > worstSeconds) {
        worstSeconds = best;
        worst = timed[i].second;
      }
    }
    return worst;
  }();
  return *slowest;
}

void BM_HintEveryReachablePosition(benchmark::State& state) {
  HintSolver hints;
  const std::vector<Position>& positions = Positions();
  for (auto _ : state) {
    for (const Position& position : positions) {
      benchmark::DoNotOptimize(hints.Next(position.board));
    }
  }
  state.counters["positions"] = static_cast<double>(positions.size());
  state.counters["per hint"] = benchmark::Counter(static_cast<double>(positions.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_HintEveryReachablePosition)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HintWorstPosition(benchmark::State& state) {
  const Position& worst = Slowest();
  HintSolver hints;
  Hint hint;
  for (auto _ : state) {
    hint = hints.Next(worst.board);
    benchmark::DoNotOptimize(hint);
  }
  // The same counters as the other benchmark here, as the CSV output wants; the position
  // and its answer go in the label.
  state.counters["positions"] = 1.0;
  state.counters["per hint"] =
      benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  const int movesLeft = hint.outcome == Hint::Outcome::MOVE ? hint.movesLeft : -1;
  state.SetLabel("level " + std::to_string(worst.level) + ", " + std::to_string(worst.depth) +
                 " moves from its start, " + std::to_string(movesLeft) + " moves left: " + TopCodes(worst.board));
}
BENCHMARK(BM_HintWorstPosition)->Unit(benchmark::kMicrosecond);

}  // namespace
