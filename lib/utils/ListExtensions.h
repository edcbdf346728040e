// In-place shuffle of any indexable list (std::vector, std::deque, std::array, ...) on the
// engine's random source; every order is equally likely.
#pragma once

#include <utility>

#include "engine/core/Random.h"

namespace Lib::Utils {

struct ListExtensions {
  template <class List>
  static void Shuffle(List& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = Engine::Random::Range(0, n);
      --n;
      using std::swap;
      swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }
};

}  // namespace Lib::Utils
