/*
 * Searches for levels by trial. Each try in Run builds a board with RandomLevel, drops it if it
 * was seen before or starts with a pair, then has the solver find its minimum. Optional filters
 * ask whether each mechanic matters and whether random play wins too often, and survivors go to
 * the callback with their solution. Run resets the random state from the seed, so changing the
 * order of draws in RandomLevel changes what a seed produces. Impossible describes the limits that
 * the rest relies on.
 */
#include "core/generator/Generator.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_set>

#include "core/Board.h"
#include "core/generator/RandomPlay.h"
#include "core/solver/Solver.h"

namespace {

constexpr int STONE_TYPE = 13;
constexpr int HEDGEHOG_TYPE = 8;
constexpr int ANTEATER_TYPE = 9;
constexpr int FRUIT_LOOKS = 8;
constexpr int RANDOM_GAMES = 100;

int Sum(const std::vector<int>& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

// Equal fruits side by side at the start would pair on the first move, whatever it is.
bool StartsWithAPair(const LevelRecord& level) {
  const auto top = [&](int c, int r) { return level.SecondNumber(c, r) & 15; };
  for (int r = 0; r < level.dimy; ++r) {
    for (int c = 0; c < level.dimx; ++c) {
      const int code = top(c, r);
      if (code < Tile::FRUIT_FIRST || code > Tile::FRUIT_LAST) continue;
      // Looking right and down is enough, since a pair to the left or above was found from its
      // other tile.
      if ((c + 1 < level.dimx && top(c + 1, r) == code) || (r + 1 < level.dimy && top(c, r + 1) == code)) {
        return true;
      }
    }
  }
  return false;
}

// The level with one kind of obstacle taken away: its pieces removed, or its floors made plain.
struct Mechanic {
  int topLow, topHigh;        // top codes removed, or -1
  int bottomLow, bottomHigh;  // bottom codes made plain, or -1
};

constexpr Mechanic MECHANICS[] = {
    {Tile::WALL, Tile::WALL, -1, -1},
    {Tile::STONE, Tile::STONE, -1, -1},
    {Tile::HEDGEHOG, Tile::HEDGEHOG, -1, -1},
    {Tile::ANTEATER_RIGHT, Tile::ANTEATER_DOWN, -1, -1},
    {-1, -1, Tile::MUD, Tile::MUD},
    {-1, -1, Tile::ARROW_RIGHT, Tile::ARROW_DOWN},
};

// The level without the mechanic, or nothing when the level does not have it.
std::optional<LevelRecord> Without(const LevelRecord& level, const Mechanic& mechanic) {
  LevelRecord variant = level;
  bool found = false;
  for (std::size_t i = 0; i + 1 < variant.board.size(); i += 2) {
    const int top = variant.board[i + 1] & 15;
    const int bottom = (variant.board[i + 1] >> 4) & 15;
    // Codes read from four bits are never negative, so a range of -1 to -1 matches nothing.
    if (top >= mechanic.topLow && top <= mechanic.topHigh) {
      // The piece goes together with its code, so the drawn item and the rules still agree. The
      // tile itself stays displayed.
      variant.board[i] &= ~Board::MASK_ITEM;
      variant.board[i + 1] &= ~15;
      found = true;
    }
    if (bottom >= mechanic.bottomLow && bottom <= mechanic.bottomHigh) {
      variant.board[i + 1] &= 15;
      found = true;
    }
  }
  if (!found) {
    return std::nullopt;
  }
  return variant;
}

// A board by a 64-bit fingerprint instead of a copy: a long search tries millions, and two
// different boards sharing a fingerprint is far less likely than the search finding anything.
std::uint64_t Fingerprint(const LevelRecord& level) {
  constexpr std::uint64_t OFFSET = 0xcbf29ce484222325ull;  // 64-bit FNV-1a
  constexpr std::uint64_t PRIME = 0x100000001b3ull;
  std::uint64_t hash = OFFSET;
  const auto mix = [&](int value) {
    // Feeds the number in as four bytes, lowest first, so the result does not depend on the
    // machine's byte order.
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i, bits >>= 8) {
      hash = (hash ^ (bits & 0xffu)) * PRIME;
    }
  };
  // Without the dimensions, a 2 x 3 and a 3 x 2 board with the same numbers would share a
  // fingerprint.
  mix(level.dimx);
  mix(level.dimy);
  for (const int cell : level.board) {
    mix(cell);
  }
  return hash;
}

}  // namespace

// Both ends are included: 2..5 has a span of 4, so the remainder 0..3 gives 2..5. The range must
// not be reversed, as high one below low would make the span 0 and divide by it. A fixed count
// still uses up one draw.
int Generator::Between(const CountRange& range) {
  const auto span = static_cast<std::uint64_t>(range.high - range.low + 1);
  return range.low + static_cast<int>(Next() % span);
}

std::string Generator::Impossible(const GeneratorConstraints& c) {
  if (c.width.low < 1 || c.width.high > Board::MAP_COLUMNS || c.width.low > c.width.high) {
    return "--width must lie in 1..8";
  }
  if (c.height.low < 1 || c.height.high > Board::MAP_ROWS || c.height.low > c.height.high) {
    return "--height must lie in 1..6";
  }
  if (c.fruits.empty() || c.fruits.size() > 4) {
    return "--fruits needs one to four counts, one per fruit kind";
  }
  for (const int count : c.fruits) {
    if (count < 2 || count % 2 != 0) {
      return "--fruits counts must be even and at least 2, or the level can never be won";
    }
  }
  for (const CountRange* range : {&c.stones, &c.walls, &c.arrows, &c.mud, &c.hedgehogs, &c.anteaters}) {
    if (range->low < 0 || range->low > range->high) {
      return "piece and floor counts must be N or LOW-HIGH with 0 <= LOW <= HIGH";
    }
  }
  // Compares the lowest counts with the largest board, so it rejects only what could never fit.
  // Mud and arrows are left out because they can lie under pieces.
  const int pieces = Sum(c.fruits) + c.stones.low + c.walls.low + c.hedgehogs.low + c.anteaters.low;
  if (pieces > c.width.high * c.height.high) {
    return "the pieces do not fit on the largest board allowed";
  }
  if (c.minMoves < 1 || c.minMoves > c.maxMoves) {
    return "--min-moves must be at least 1 and at most --max-moves";
  }
  if (c.world < 0 || c.world >= Board::WORLDS) {
    return "--world must be 0, 1 or 2";
  }
  if (c.count < 1 || c.tries < 1 || c.maxStates < 1) {
    return "--count, --tries and --max-states must be at least 1";
  }
  return {};
}

LevelRecord Generator::RandomLevel() {
  const GeneratorConstraints& c = _constraints;
  LevelRecord level;
  level.dimx = Between(c.width);
  level.dimy = Between(c.height);
  const int cells = level.dimx * level.dimy;
  level.firsttile = (((Board::MAP_ROWS - level.dimy) / 2 + 1) << 4) | ((Board::MAP_COLUMNS - level.dimx) / 2 + 1);

  std::vector<int> order(static_cast<std::size_t>(cells));
  std::iota(order.begin(), order.end(), 0);
  // Shuffles the cell numbers by swapping each place, from the last down, with a random one at or
  // before it. Dealing from the front then gives random cells without repeats.
  for (std::size_t i = order.size(); i > 1; --i) {
    std::swap(order[i - 1], order[static_cast<std::size_t>(Next() % i)]);
  }
  std::vector<int> top(static_cast<std::size_t>(cells), Tile::NOTHING);
  std::vector<int> bottom(static_cast<std::size_t>(cells), 0);
  std::vector<int> type(static_cast<std::size_t>(cells), -1);
  std::size_t next = 0;
  // Every call continues from the shared next, so no cell gets two pieces. When the cells run out
  // the rest is dropped, and as fruits are placed first, a shortage hits the later pieces first.
  const auto place = [&](int count, int code, int itemType) {
    for (int i = 0; i < count && next < order.size(); ++i, ++next) {
      const auto cell = static_cast<std::size_t>(order[next]);
      top[cell] = code;
      type[cell] = itemType;
    }
  };
  for (std::size_t kind = 0; kind < c.fruits.size(); ++kind) {
    // Each world starts two looks further on: kind 1 in world 2 gets (1 + 4) % 8 = 5.
    const int look = (static_cast<int>(kind) + 2 * c.world) % FRUIT_LOOKS;
    place(c.fruits[kind], Tile::FRUIT_FIRST + static_cast<int>(kind), look);
  }
  place(Between(c.stones), Tile::STONE, STONE_TYPE);
  place(Between(c.walls), Tile::WALL, -1);
  place(Between(c.hedgehogs), Tile::HEDGEHOG, HEDGEHOG_TYPE);
  const int anteaters = Between(c.anteaters);
  for (int i = 0; i < anteaters; ++i) {
    const int direction = static_cast<int>(Next() % 4);
    // Placed one at a time so that each draws its own direction, which is added to code and type
    // alike to keep them in agreement.
    place(1, Tile::ANTEATER_RIGHT + direction, ANTEATER_TYPE + direction);
  }

  // Floors go where nothing fixed stands: empty tiles first, then under movable pieces.
  std::vector<int> floorCells;
  // Cells from next onwards are still empty, and both parts of the list keep their shuffled order,
  // so taking from the front is a random choice.
  for (std::size_t i = next; i < order.size(); ++i) floorCells.push_back(order[i]);
  for (std::size_t i = 0; i < next; ++i) {
    const int code = top[static_cast<std::size_t>(order[i])];
    if (code >= Tile::STONE && code <= Tile::FRUIT_LAST) floorCells.push_back(order[i]);
  }
  std::size_t nextFloor = 0;
  const int mud = Between(c.mud);
  for (int i = 0; i < mud && nextFloor < floorCells.size(); ++i) {
    // Mud and arrows share nextFloor, so no tile gets two floors. Mud is served first if cells are
    // short.
    bottom[static_cast<std::size_t>(floorCells[nextFloor++])] = Tile::MUD;
  }
  const int arrows = Between(c.arrows);
  for (int i = 0; i < arrows && nextFloor < floorCells.size(); ++i) {
    bottom[static_cast<std::size_t>(floorCells[nextFloor++])] = Tile::ARROW_RIGHT + static_cast<int>(Next() % 4);
  }

  for (std::size_t i = 0; i < static_cast<std::size_t>(cells); ++i) {
    // Type -1, for an empty tile or a wall, becomes item code 0, no piece.
    level.board.push_back(Board::MASK_DISPLAY_TILE | (type[i] + 1));
    level.board.push_back(bottom[i] << 4 | top[i]);
  }
  return level;
}

std::vector<GeneratedLevel> Generator::Run() {
  std::vector<GeneratedLevel> levels;
  Run([&](const GeneratedLevel& level) { levels.push_back(level); });
  return levels;
}

int Generator::Run(const std::function<void(const GeneratedLevel&)>& found) {
  _random = SplitMix(_constraints.seed);
  _triesUsed = 0;
  int foundCount = 0;
  std::unordered_set<std::uint64_t> seen;
  Solver solver(static_cast<std::size_t>(_constraints.maxStates));
  while (_triesUsed < _constraints.tries && foundCount < _constraints.count) {
    ++_triesUsed;
    LevelRecord level = RandomLevel();
    // The fingerprint is stored even if the board is then refused for its pair. Either way the try
    // has been counted, so the loop ends even when small constraints yield only repeats.
    if (!seen.insert(Fingerprint(level)).second || StartsWithAPair(level)) {
      continue;
    }
    const SolveResult result = solver.Solve(level, _constraints.maxMoves);
    const int minimum = static_cast<int>(result.solution.size());
    // The outcome must be tested too, because the length of the solution says nothing about a
    // board that was not solved.
    if (result.outcome != SolveResult::Outcome::SOLVED || minimum < _constraints.minMoves ||
        minimum > _constraints.maxMoves) {
      continue;
    }
    if (_constraints.essential && !EveryMechanicMatters(solver, level, minimum)) {
      continue;
    }
    // No board can win more than all 100 games, so a limit of 100 or more skips them. The seed
    // joins the run's seed with the board's fingerprint, so the same board in the same run setup
    // is judged alike.
    if (_constraints.maxRandomWins < RANDOM_GAMES &&
        RandomPlay::Wins(level, RANDOM_GAMES, 2 * minimum, _constraints.seed ^ Fingerprint(level)) >
            _constraints.maxRandomWins) {
      continue;
    }
    level.moves = minimum;
    level.solution = result.solution;
    ++foundCount;
    // The level passed here is a temporary, so a callback that wants to keep it has to copy it, as
    // the collecting Run does.
    found({std::move(level), _triesUsed, result.states});
  }
  return foundCount;
}

// Solves the level once more for each mechanic it has, with that one removed. If the minimum is 9
// and the board without stones also takes 9, the stones change nothing and the level fails. Any
// other length counts as mattering, and so does a variant the solver does not solve.
bool Generator::EveryMechanicMatters(Solver& solver, const LevelRecord& level, int minimum) {
  for (const Mechanic& mechanic : MECHANICS) {
    const std::optional<LevelRecord> variant = Without(level, mechanic);
    if (!variant) {
      continue;
    }
    const SolveResult result = solver.Solve(*variant);
    if (result.outcome == SolveResult::Outcome::SOLVED && static_cast<int>(result.solution.size()) == minimum) {
      return false;
    }
  }
  return true;
}
