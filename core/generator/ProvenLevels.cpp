#include "core/generator/ProvenLevels.h"

#include <algorithm>

#include "core/generator/Generator.h"
#include "core/generator/LevelDressing.h"
#include "core/generator/SplitMix.h"

namespace {

constexpr int WORLDS = 3;
constexpr std::uint64_t DAILY_SEED = 0xDA11'7000'0000'0000ull;
constexpr std::uint64_t ENDLESS_SEED = 0xE5D1'E550'0000'0000ull;
// The endless road climbs one step of difficulty every this many levels.
constexpr int ENDLESS_LEVELS_A_STEP = 12;
// Each attempt searches this many boards; a later attempt asks one move less, so a hard day
// always ends with a level and the time stays bounded.
constexpr int TRIES_AN_ATTEMPT = 600;
constexpr int ATTEMPTS = 6;

struct Difficulty {
  CountRange moves, width, height;
  std::vector<int> fruits;
};

// Minimums by difficulty, from a Monday's 4-6 to a Sunday's 12-16, on boards that grow with them.
const Difficulty DIFFICULTY[ProvenLevels::DIFFICULTIES] = {
    {{4, 6}, {4, 5}, {3, 4}, {2, 2}},     {{5, 7}, {4, 5}, {3, 4}, {2, 2}},
    {{6, 8}, {4, 6}, {3, 5}, {2, 2}},     {{7, 10}, {5, 6}, {4, 5}, {2, 2}},
    {{8, 11}, {5, 6}, {4, 5}, {2, 2, 2}}, {{10, 13}, {5, 7}, {4, 5}, {2, 2, 2}},
    {{12, 16}, {6, 7}, {4, 6}, {2, 2, 2}},
};

// The obstacles each world is known for, as the shipped levels bring them in.
void AddObstacles(GeneratorConstraints& c, int world) {
  switch (world) {
    case 0:
      c.walls = {0, 3};
      c.stones = {0, 2};
      c.mud = {0, 2};
      c.hedgehogs = {0, 1};
      break;
    case 1:
      c.walls = {0, 3};
      c.stones = {0, 1};
      c.arrows = {1, 3};
      c.mud = {0, 1};
      c.anteaters = {0, 1};
      break;
    default:
      c.walls = {1, 4};
      c.stones = {0, 2};
      c.arrows = {0, 2};
      c.mud = {0, 2};
      c.hedgehogs = {0, 1};
      c.anteaters = {0, 1};
      break;
  }
}

}  // namespace

namespace ProvenLevels {

ProvenLevel Make(int difficulty, int world, std::uint64_t seed) {
  difficulty = std::clamp(difficulty, 0, DIFFICULTIES - 1);
  world = std::clamp(world, 0, WORLDS - 1);
  const Difficulty& d = DIFFICULTY[difficulty];
  GeneratorConstraints c;
  c.width = d.width;
  c.height = d.height;
  c.fruits = d.fruits;
  AddObstacles(c, world);
  c.world = world;
  c.count = 1;
  c.tries = TRIES_AN_ATTEMPT;
  c.maxStates = 200'000;
  c.essential = true;
  c.maxRandomWins = 5;
  ProvenLevel level;
  level.world = world;
  level.difficulty = difficulty;
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    c.seed = seed + static_cast<std::uint64_t>(attempt);
    c.minMoves = std::max(1, d.moves.low - attempt);
    c.maxMoves = d.moves.high;
    // The last attempt takes any proven board: a day is never without its puzzle.
    if (attempt == ATTEMPTS - 1) {
      c.minMoves = 1;
      c.essential = false;
      c.maxRandomWins = 100;
    }
    const std::vector<GeneratedLevel> found = Generator(c).Run();
    if (!found.empty()) {
      level.record = found.front().record;
      break;
    }
  }
  SplitMix scenery(seed);
  const int preset = static_cast<int>(scenery.Below(static_cast<std::uint64_t>(LevelDressing::PresetCount(world))));
  LevelDressing::Dress(level.record, world, preset, scenery.Below(2) == 1);
  return level;
}

ProvenLevel Daily(const CalendarDay& day) {
  const auto days = static_cast<std::uint64_t>(static_cast<std::int64_t>(day.DaysSinceEpoch()));
  SplitMix seed(DAILY_SEED ^ days);
  return Make(day.Weekday(), static_cast<int>(days % WORLDS), seed.Next());
}

std::optional<ProvenLevel> Endless(int number) {
  if (number < FIRST_ENDLESS) {
    return std::nullopt;
  }
  const int step = (number - FIRST_ENDLESS) / ENDLESS_LEVELS_A_STEP;
  SplitMix seed(ENDLESS_SEED ^ static_cast<std::uint64_t>(number));
  return Make(std::min(step, DIFFICULTIES - 1), (number - FIRST_ENDLESS) % WORLDS, seed.Next());
}

}  // namespace ProvenLevels
