/*
 * Finds a shortest solution by breadth-first search over board positions. Solve packs the board
 * into a Position and tries each direction from the stored positions in order of discovery, while
 * Insert keeps only unseen results. _positions is both the queue and the record of visited
 * positions, _parents holds at the same index how each was reached, and _table is a hash index
 * into them.
 */
#include "tools/levels/Solver.h"

#include <algorithm>

#include "core/Board.h"
#include "core/SilentBoardListener.h"
#include "tools/levels/MoveOutcome.h"

namespace {

// Four bits per cell fill a 64-bit word with 16 cells.
constexpr int CELLS_PER_WORD = 16;

}  // namespace

std::uint64_t Solver::Hash(const Position& position) {
  std::uint64_t h = position[0] * 0x9E3779B97F4A7C15ull;
  h ^= (h >> 29) ^ (position[1] * 0xC2B2AE3D27D4EB4Full);
  h ^= (h >> 31) ^ (position[2] * 0x165667B19E3779F9ull);
  h ^= h >> 32;
  return h;
}

// Sizes stay powers of two so that _mask can replace a modulo. Slots hold index + 1 because 0
// marks a free one.
void Solver::Grow() {
  const std::size_t size = _table.empty() ? (1u << 16) : _table.size() * 2;
  _table.assign(size, 0);
  _mask = size - 1;
  for (std::size_t i = 0; i < _positions.size(); ++i) {
    std::size_t slot = Hash(_positions[i]) & _mask;
    while (_table[slot] != 0) {
      slot = (slot + 1) & _mask;
    }
    _table[slot] = static_cast<std::uint32_t>(i + 1);
  }
}

bool Solver::Insert(const Position& position, std::uint32_t parentAndMove) {
  // At least half the slots stay free, which keeps probing short and sure to end: 65536 slots take
  // 32768 positions before growing.
  if (2 * (_positions.size() + 1) > _table.size()) {
    Grow();
  }
  std::size_t slot = Hash(position) & _mask;
  while (_table[slot] != 0) {
    if (_positions[_table[slot] - 1] == position) {
      return false;
    }
    slot = (slot + 1) & _mask;
  }
  _positions.push_back(position);
  _parents.push_back(parentAndMove);
  _table[slot] = static_cast<std::uint32_t>(_positions.size());
  return true;
}

SolveResult Solver::Solve(const LevelRecord& level) {
  SolveResult result;
  Board board(SilentBoardListener::Shared());
  if (!board.LoadLevel(level, 0)) {
    return result;
  }
  const int width = board.Width();
  const int height = board.Height();
  const int cells = width * height;

  const auto encode = [&]() {
    Position position{};
    for (int i = 0; i < cells; ++i) {
      const auto top = static_cast<std::uint64_t>(board.At(i % width, i / width).top & 15);
      position[static_cast<std::size_t>(i / CELLS_PER_WORD)] |= top << (4 * (i % CELLS_PER_WORD));
    }
    return position;
  };
  const auto decode = [&](const Position& position) {
    for (int i = 0; i < cells; ++i) {
      board.At(i % width, i / width).top =
          static_cast<int>((position[static_cast<std::size_t>(i / CELLS_PER_WORD)] >> (4 * (i % CELLS_PER_WORD))) & 15);
    }
  };

  _positions.clear();
  _parents.clear();
  _table.clear();
  Grow();
  Insert(encode(), 0);

  for (std::size_t current = 0; current < _positions.size(); ++current) {
    ++result.expanded;
    // A copy, since Insert can reallocate _positions while this position is still in use.
    const Position from = _positions[current];
    for (int direction = 0; direction < MOVE_DIRECTIONS; ++direction) {
      // PlayMove changes the board, so each direction starts from a restored one.
      decode(from);
      const MoveOutcome outcome = PlayMove(board, static_cast<eMove>(direction));
      if (outcome == MoveOutcome::NOTHING_MOVED || IsLoss(outcome)) {
        continue;
      }
      // Position 5 with direction 2 gives 5 << 2 | 2 = 22; later 22 >> 2 is 5 and 22 & 3 is 2.
      const auto link = static_cast<std::uint32_t>(current << 2 | static_cast<std::size_t>(direction));
      if (outcome == MoveOutcome::WON) {
        result.outcome = SolveResult::Outcome::SOLVED;
        result.solution.push_back(direction);
        // Follows the links back to position 0, the start, collecting directions last to first.
        for (std::size_t at = current; at != 0; at = _parents[at] >> 2) {
          result.solution.push_back(static_cast<int>(_parents[at] & 3));
        }
        std::reverse(result.solution.begin(), result.solution.end());
        result.states = _positions.size();
        return result;
      }
      if (Insert(encode(), link) && _positions.size() >= _maxStates) {
        result.outcome = SolveResult::Outcome::GAVE_UP;
        result.states = _positions.size();
        return result;
      }
    }
  }
  result.outcome = SolveResult::Outcome::UNSOLVABLE;
  result.states = _positions.size();
  return result;
}
