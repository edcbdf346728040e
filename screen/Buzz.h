// A phone's short buzz at the moments of play a player feels: a pair, a win, a loss. Players
// who asked for reduced motion get none (the page also keeps it off where the browser asks
// for reduced motion).
#pragma once

class Buzz {
 public:
  static constexpr int PAIR_MILLISECONDS = 20;
  static constexpr int WIN_MILLISECONDS = 60;
  static constexpr int LOSS_MILLISECONDS = 150;

  static void Now(int milliseconds);
};
