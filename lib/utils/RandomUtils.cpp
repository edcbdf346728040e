/*
 * Builds coin flips and dice sums from the engine's random source. Most dice functions go through
 * Die, while those with a zero side draw from a range one wider.
 */
#include "lib/utils/RandomUtils.h"

#include <algorithm>
#include <climits>

#include "engine/core/Random.h"

namespace Lib::Utils {
namespace {

// The upper bound of Range is exclusive, so six sides give 0..5, moved up to 1..6 unless fromZero.
int Die(int sides, bool fromZero) { return Engine::Random::Range(0, sides) + (fromZero ? 0 : 1); }

// Rolls throws + 1 dice and sums all but the lowest (or the highest) one.
int RollDicesDroppingOne(int throws, int sides, bool fromZero, bool dropLowest) {
  int sum = 0;
  // Starts at the far extreme so that the first die replaces it. With throws 3, rolls of 2, 5, 3
  // and 6 sum to 16; dropping the lowest leaves 14.
  int dropped = dropLowest ? INT_MAX : INT_MIN;
  for (int i = 0; i <= throws; ++i) {
    const int die = Die(sides, fromZero);
    sum += die;
    dropped = dropLowest ? std::min(dropped, die) : std::max(dropped, die);
  }
  return sum - dropped;
}

}  // namespace

bool RandomUtils::Bool() { return Engine::Random::Value() > 0.5f; }

int RandomUtils::Sign() { return Engine::Random::Value() > 0.5f ? 1 : -1; }

int RandomUtils::ZeroOrOne() { return Engine::Random::Range(0, 2); }

int RandomUtils::RollDices(int throws, int sides, bool fromZero) {
  int sum = 0;
  for (int i = 0; i < throws; ++i) {
    sum += Die(sides, fromZero);
  }
  return sum;
}

int RandomUtils::RollDicesWithShift(int throws, int sides, int shift, bool fromZero) {
  return RollDices(throws, sides, fromZero) + shift;
}

int RandomUtils::RollDicesWithZeroSide(int throws, int sides) {
  int sum = 0;
  for (int i = 0; i < throws; ++i) {
    sum += Engine::Random::Range(0, sides + 1);
  }
  return sum;
}

float RandomUtils::RollDicesNormalized(int throws, int sides) {
  // Both sides are cast before dividing to keep the fraction: a sum of 9 on six-sided dice gives
  // 1.5.
  return static_cast<float>(RollDicesWithZeroSide(throws, sides)) / static_cast<float>(sides);
}

int RandomUtils::RollDicesWithSingleDiceResult(int throws, int sides, bool fromZero) {
  const int most = throws * sides;
  // Integer division: two six-sided dice counted from 1 give 12 / 12 = 1, but 11 / 12 = 0. No
  // throws returns 0 instead of dividing by zero.
  return most == 0 ? 0 : RollDices(throws, sides, fromZero) / most;
}

int RandomUtils::RollDicesDropLowest(int throws, int sides, bool fromZero) {
  return RollDicesDroppingOne(throws, sides, fromZero, true);
}

int RandomUtils::RollDicesDropHighest(int throws, int sides, bool fromZero) {
  return RollDicesDroppingOne(throws, sides, fromZero, false);
}

}  // namespace Lib::Utils
