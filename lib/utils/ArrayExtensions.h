// Shuffles and slices of arrays (std::vector). Slice takes Python-like negative indexes,
// counted once from the end; a range still outside the array throws std::out_of_range.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Lib::Utils {

struct ArrayExtensions {
  // Shuffles source in place and returns it; with keepSourceAndReturnCopy, shuffles a copy
  // and leaves source as it was.
  template <class T>
  static std::vector<T> Shuffle(std::vector<T>& source, bool keepSourceAndReturnCopy) {
    if (keepSourceAndReturnCopy) {
      std::vector<T> copy = source;
      ShuffleInPlace(copy);
      return copy;
    }
    ShuffleInPlace(source);
    return source;
  }

  // The elements from start up to but not including end.
  template <class T>
  static std::vector<T> Slice(const std::vector<T>& source, int start, int end) {
    const int length = static_cast<int>(source.size());
    if (start < 0) {
      start += length;
    }
    if (end < 0) {
      end += length;
    }
    if (end <= start) {
      return {};
    }
    if (start < 0 || end > length) {
      throw std::out_of_range("Slice [" + std::to_string(start) + ", " + std::to_string(end) +
                              ") is outside an array of " + std::to_string(length));
    }
    return std::vector<T>(source.begin() + start, source.begin() + end);
  }

 private:
  template <class T>
  static void ShuffleInPlace(std::vector<T>& items) {
    const int length = static_cast<int>(items.size());
    for (int i = 0; i < length; ++i) {
      const int j = Engine::Random::Range(i, length);
      using std::swap;
      swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
  }
};

}  // namespace Lib::Utils
