// Dice rolls and coin flips on the engine's random source (seed it with
// Engine::Random::Seed for a repeatable sequence). Dice expect throws >= 0 and sides >= 1.
#pragma once

namespace Lib::Utils {

struct RandomUtils {
  static bool Bool();
  // 1 or -1.
  static int Sign();
  static int ZeroOrOne();
  // The sum of `throws` dice showing 1..sides, or 0..sides-1 when fromZero.
  static int RollDices(int throws, int sides, bool fromZero);
  static int RollDicesWithShift(int throws, int sides, int shift, bool fromZero);
  // Dice showing 0..sides.
  static int RollDicesWithZeroSide(int throws, int sides);
  // Dice showing 0..sides, summed and divided by sides: between 0 and throws.
  static float RollDicesNormalized(int throws, int sides);
  // RollDices divided by throws * sides (truncated): 1 only when every die shows its top.
  static int RollDicesWithSingleDiceResult(int throws, int sides, bool fromZero);
  // Rolls throws + 1 dice and sums the best (or worst) throws of them.
  static int RollDicesDropLowest(int throws, int sides, bool fromZero);
  static int RollDicesDropHighest(int throws, int sides, bool fromZero);
};

}  // namespace Lib::Utils
