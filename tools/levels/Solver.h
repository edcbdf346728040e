// Breadth-first search for the fewest moves that win a level, run on the game's own Board
// with a listener that shows nothing. A position is the top codes of the level's tiles,
// four bits each (at most 48 tiles, so three 64-bit words); floors never change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/LevelRecord.h"

struct SolveResult {
  enum class Outcome { SOLVED, UNSOLVABLE, GAVE_UP, TOO_LONG, INVALID };
  Outcome outcome = Outcome::INVALID;
  std::vector<int> solution;  // eMove numbers, when solved
  std::size_t states = 0;     // distinct positions reached, the start included
  std::size_t expanded = 0;   // positions whose four moves were tried
};

class Solver {
 public:
  static constexpr std::size_t DEFAULT_MAX_STATES = 5'000'000;

  explicit Solver(std::size_t maxStates = DEFAULT_MAX_STATES) : _maxStates(maxStates) {}

  // With maxMoves, the search ends as TOO_LONG once no win of that many moves or fewer is left.
  SolveResult Solve(const LevelRecord& level, int maxMoves = -1);

 private:
  using Position = std::array<std::uint64_t, 3>;

  // Adds the position unless it is known; returns false when it was known.
  bool Insert(const Position& position, std::uint32_t parentAndMove);
  void Grow();
  static std::uint64_t Hash(const Position& position);
  std::size_t Slot(const Position& position) const { return Hash(position) >> (64 - _slotBits); }

  std::size_t _maxStates;
  std::vector<Position> _positions;
  std::vector<std::uint32_t> _parents;  // parent index << 2 | move; the start has none
  std::vector<std::uint32_t> _table;    // position index + 1, 0 = free slot
  std::size_t _mask = 0;
  int _slotBits = 0;
};
