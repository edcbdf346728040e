#include "core/solver/Solver.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "core/BasicBoard.h"
#include "core/SilentBoardListener.h"
#include "core/solver/MoveOutcome.h"

namespace {

constexpr int CELLS_PER_WORD = 16;
constexpr std::size_t MAX_CELLS = 48;

// The silent listener named as the board's listener type lets its calls compile away.
using SolverBoard = BasicBoard<SilentBoardListener>;

}  // namespace

std::uint64_t Solver::Hash(const Position& position) {
  // Multiplicative hashing: the high bits of the sum are well mixed, so slots take them.
  return position[0] * 0x9E3779B97F4A7C15ull + position[1] * 0xC2B2AE3D27D4EB4Full +
         (position[2] ^ (position[0] >> 32)) * 0x165667B19E3779F9ull;
}

void Solver::Grow() {
  _slotBits = _table.empty() ? 12 : _slotBits + 1;
  const std::size_t size = std::size_t{1} << _slotBits;
  _table.assign(size, 0);
  _mask = size - 1;
  for (std::size_t i = 0; i < _positions.size(); ++i) {
    const std::uint64_t hash = Hash(_positions[i]);
    std::size_t slot = Slot(hash);
    while (_table[slot] != 0) {
      slot = (slot + 1) & _mask;
    }
    _table[slot] = Entry(hash, i);
  }
}

bool Solver::Insert(const Position& position, std::uint64_t hash, std::uint32_t parentAndMove) {
  if (2 * (_positions.size() + 1) > _table.size()) {
    Grow();
  }
  std::size_t slot = Slot(hash);
  while (_table[slot] != 0) {
    const std::uint64_t entry = _table[slot];
    if (SameTag(entry, hash)) {
      const Position& known = _positions[Index(entry)];
      if (known[0] == position[0] && known[1] == position[1] && known[2] == position[2]) {
        return false;
      }
    }
    slot = (slot + 1) & _mask;
  }
  _table[slot] = Entry(hash, _positions.size());
  _positions.push_back(position);
  _parents.push_back(parentAndMove);
  return true;
}

// The state of a search between its slices.
struct Solver::Search {
  Search() : board(SilentBoardListener::Shared()) {}

  SolverBoard board;
  int width = 0;
  int height = 0;
  int maxMoves = -1;
  SolveResult result;
  bool finished = false;
  // The top codes of the position being expanded, kept so that each of its moves starts
  // from them again: restoring a position rewrites only these codes, not the whole board.
  unsigned char tops[MAX_CELLS] = {};
  // The successors of a position are made and their table slots fetched ahead, but they
  // join the table only once the next position's successors are made too: the cache misses
  // of the lookups then overlap with a whole position's moves instead of queueing behind
  // one another. They still join in the order a plain breadth-first search adds them, and
  // before anything reads the count of positions.
  struct Successors {
    Position positions[MOVE_DIRECTIONS];
    std::uint64_t hashes[MOVE_DIRECTIONS];
    std::uint32_t links[MOVE_DIRECTIONS];
    int count = 0;
    std::size_t parent = 0;
  };
  Successors made;
  Successors waiting;
  // Positions are found layer by layer: those before layerEnd lie depth moves from the start.
  int depth = 0;
  std::size_t layerEnd = 1;
  std::size_t current = 0;  // the next position to expand
};

Solver::Solver(std::size_t maxStates) : _maxStates(maxStates) {}
Solver::~Solver() = default;
Solver::Solver(Solver&&) noexcept = default;
Solver& Solver::operator=(Solver&&) noexcept = default;

SolveResult Solver::Solve(const LevelRecord& level, int maxMoves) {
  Begin(level, maxMoves);
  Continue(std::numeric_limits<std::size_t>::max());
  return TakeResult();
}

SolveResult Solver::TakeResult() {
  SolveResult result = _search ? std::move(_search->result) : SolveResult{};
  _search.reset();
  return result;
}

void Solver::Begin(const LevelRecord& level, int maxMoves) {
  _search = std::make_unique<Search>();
  Search& search = *_search;
  search.maxMoves = maxMoves;
  if (!search.board.LoadLevel(level, 0)) {
    search.finished = true;
    return;
  }
  search.width = search.board.Width();
  search.height = search.board.Height();
  _positions.clear();
  _parents.clear();
  _table.clear();
  Grow();
  const Position first = Encode(search);
  Insert(first, Hash(first), 0);
}

// Tile i of the level (row-major) is nibble i % 16 of word i / 16. Encoding gathers the top
// codes as bytes, then packs eight bytes at a time into eight nibbles; decoding spreads them
// back the same way.
Solver::Position Solver::Encode(const Search& search) {
  unsigned char tops[MAX_CELLS] = {};
  unsigned char* next = tops;
  for (int r = 0; r < search.height; ++r) {
    const Tile* row = &search.board.At(0, r);
    for (int c = 0; c < search.width; ++c) {
      *next++ = static_cast<unsigned char>(row[c].top & 15);
    }
  }
  Position position{};
  for (std::size_t group = 0; group < MAX_CELLS / 8; ++group) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, tops + 8 * group, 8);
    bytes = (bytes | bytes >> 4) & 0x00FF00FF00FF00FFull;
    bytes = (bytes | bytes >> 8) & 0x0000FFFF0000FFFFull;
    bytes = (bytes | bytes >> 16) & 0x00000000FFFFFFFFull;
    position[group / 2] |= bytes << (32 * (group % 2));
  }
  return position;
}

bool Solver::Continue(std::size_t positions) {
  if (!_search || _search->finished) {
    return true;
  }
  Search& search = *_search;
  SolveResult& result = search.result;
  SolverBoard& board = search.board;
  const int width = search.width;
  const int height = search.height;
  const int maxMoves = search.maxMoves;
  unsigned char* tops = search.tops;
  const auto decode = [&](const Position& position) {
    for (std::size_t group = 0; group < MAX_CELLS / 8; ++group) {
      std::uint64_t bytes = (position[group / 2] >> (32 * (group % 2))) & 0xFFFFFFFFull;
      bytes = (bytes | bytes << 16) & 0x0000FFFF0000FFFFull;
      bytes = (bytes | bytes << 8) & 0x00FF00FF00FF00FFull;
      bytes = (bytes | bytes << 4) & 0x0F0F0F0F0F0F0F0Full;
      std::memcpy(tops + 8 * group, &bytes, 8);
    }
  };
  const auto restore = [&]() {
    const unsigned char* next = tops;
    for (int r = 0; r < height; ++r) {
      Tile* row = &board.TileToChange(0, r);
      for (int c = 0; c < width; ++c) {
        row[c].top = *next++;
      }
    }
  };
  Search::Successors& made = search.made;
  Search::Successors& waiting = search.waiting;
  // Fetches ahead the known position that a waiting successor's first slot names, if its
  // tag matches.
  const auto fetchKnown = [&]() {
    for (int i = 0; i < waiting.count; ++i) {
      const std::uint64_t entry = _table[Slot(waiting.hashes[i])];
      if (entry != 0 && SameTag(entry, waiting.hashes[i])) {
        __builtin_prefetch(&_positions[Index(entry)]);
      }
    }
  };
  // Adds the waiting successors; false when the search gave up on the way, as it gives up
  // right after the position that filled the table.
  const auto addWaiting = [&]() {
    for (int i = 0; i < waiting.count; ++i) {
      if (Insert(waiting.positions[i], waiting.hashes[i], waiting.links[i]) && _positions.size() >= _maxStates) {
        result.outcome = SolveResult::Outcome::GAVE_UP;
        result.states = _positions.size();
        result.expanded = waiting.parent + 1;
        return false;
      }
    }
    waiting.count = 0;
    return true;
  };
  const auto finish = [&search]() {
    search.finished = true;
    return true;
  };
  int depth = search.depth;
  std::size_t layerEnd = search.layerEnd;
  for (std::size_t current = search.current;; ++current) {
    if (positions-- == 0) {
      search.current = current;
      search.depth = depth;
      search.layerEnd = layerEnd;
      return false;
    }
    if ((current >= _positions.size() || current == layerEnd) && !addWaiting()) {
      return finish();
    }
    if (current >= _positions.size()) {
      break;
    }
    if (current == layerEnd) {
      ++depth;
      layerEnd = _positions.size();
    }
    if (maxMoves >= 0 && depth >= maxMoves) {
      result.outcome = SolveResult::Outcome::TOO_LONG;
      result.states = _positions.size();
      return finish();
    }
    ++result.expanded;
    decode(_positions[current]);
    // A position holds only top codes: the rest of what the board knows of it is reread
    // from them. Every position but the start is one that a Match left.
    const auto setUp = [&]() {
      restore();
      if (current != 0) {
        board.MarkSettled();
      }
    };
    setUp();
    made.count = 0;
    made.parent = current;
    // A move that moved nothing left the board as it was, so it needs no restoring.
    bool changed = false;
    for (int direction = 0; direction < MOVE_DIRECTIONS; ++direction) {
      if (changed) {
        setUp();
      }
      const MoveOutcome outcome = PlayMove(board, static_cast<eMove>(direction));
      changed = outcome != MoveOutcome::NOTHING_MOVED;
      if (outcome == MoveOutcome::NOTHING_MOVED || IsLoss(outcome)) {
        continue;
      }
      if (outcome == MoveOutcome::WON) {
        if (!addWaiting()) {
          return finish();
        }
        result.outcome = SolveResult::Outcome::SOLVED;
        result.solution.push_back(direction);
        for (std::size_t at = current; at != 0; at = _parents[at] >> 2) {
          result.solution.push_back(static_cast<int>(_parents[at] & 3));
        }
        std::reverse(result.solution.begin(), result.solution.end());
        result.states = _positions.size();
        return finish();
      }
      const int i = made.count++;
      made.positions[i] = Encode(search);
      made.hashes[i] = Hash(made.positions[i]);
      made.links[i] = static_cast<std::uint32_t>(current << 2 | static_cast<std::size_t>(direction));
      __builtin_prefetch(&_table[Slot(made.hashes[i])]);
    }
    fetchKnown();
    if (!addWaiting()) {
      return finish();
    }
    std::swap(made, waiting);
  }
  result.outcome = SolveResult::Outcome::UNSOLVABLE;
  result.states = _positions.size();
  return finish();
}
