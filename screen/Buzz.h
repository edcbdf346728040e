// A phone's short buzz at the moments of play a player feels: a pair, a win, a loss. Players
// who asked for reduced motion get none (the page also keeps it off where the browser asks
// for reduced motion).
#pragma once

namespace Buzz {

inline constexpr int PAIR_MS = 20;
inline constexpr int WIN_MS = 60;
inline constexpr int LOSS_MS = 150;

void Now(int milliseconds);

}  // namespace Buzz
