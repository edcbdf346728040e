// Breadth-first search for the fewest moves that win a position, run on the game's own Board
// with a listener that shows nothing. A position is the top codes of the level's tiles,
// four bits each (at most 48 tiles, so three 64-bit words); floors never change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/LevelRecord.h"
#include "core/solver/LargePageAllocator.h"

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

  explicit Solver(std::size_t maxStates = DEFAULT_MAX_STATES);
  ~Solver();
  Solver(Solver&&) noexcept;
  Solver& operator=(Solver&&) noexcept;

  // With maxMoves, the search ends as TOO_LONG once no win of that many moves or fewer is left.
  SolveResult Solve(const LevelRecord& level, int maxMoves = -1);

  // The same search in slices, for a caller that must not wait for all of it at once: Begin
  // sets it up, each Continue expands at most that many positions and is true once the
  // search has ended, and TakeResult then gives what Solve would have returned.
  void Begin(const LevelRecord& level, int maxMoves = -1);
  bool Continue(std::size_t positions);
  SolveResult TakeResult();

 private:
  using Position = std::array<std::uint64_t, 3>;
  struct Search;

  static Position Encode(const Search& search);

  // Adds the position unless it is known; returns false when it was known. The hash is
  // Hash(position).
  bool Insert(const Position& position, std::uint64_t hash, std::uint32_t parentAndMove);
  void Grow();
  static std::uint64_t Hash(const Position& position);
  std::size_t Slot(std::uint64_t hash) const { return hash >> (64 - _slotBits); }
  // A slot holds a tag of its position's hash above the position's index + 1, so that most
  // probes of other positions end without reading them. The tag folds in the high bits, as
  // the low bits of a product see only the low bits of the position.
  static std::uint64_t Tag(std::uint64_t hash) { return (hash ^ hash >> 32) << 32; }
  static std::uint64_t Entry(std::uint64_t hash, std::size_t index) {
    return Tag(hash) | static_cast<std::uint64_t>(index + 1);
  }
  static bool SameTag(std::uint64_t entry, std::uint64_t hash) { return (entry ^ Tag(hash)) >> 32 == 0; }
  static std::size_t Index(std::uint64_t entry) { return (entry & 0xFFFFFFFFull) - 1; }

  std::size_t _maxStates;
  std::vector<Position, LargePageAllocator<Position>> _positions;
  std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> _parents;  // parent index << 2 | move; the start has none
  std::vector<std::uint64_t, LargePageAllocator<std::uint64_t>> _table;    // Entry of a position, 0 = free slot
  std::size_t _mask = 0;
  int _slotBits = 0;
  std::unique_ptr<Search> _search;
};
