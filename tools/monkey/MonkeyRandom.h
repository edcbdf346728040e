// The monkey's own random stream, apart from the game's: one seed gives the same choices
// on every run and every machine (no library distribution whose draws may differ).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

class MonkeyRandom {
 public:
  explicit MonkeyRandom(std::uint64_t seed) : generator_(seed) {}

  // Uniform in [min, max]; min when max < min.
  int Between(int min, int max) {
    if (max <= min) {
      return min;
    }
    const auto span = static_cast<std::uint64_t>(max - min) + 1;
    return min + static_cast<int>(generator_() % span);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(generator_() >> 11) * (1.0 / 9007199254740992.0); }
  float Between(float min, float max) { return min + (max - min) * static_cast<float>(Unit()); }
  bool Chance(double probability) { return Unit() < probability; }
  std::uint64_t Next() { return generator_(); }

  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
  }

  // An index drawn in proportion to its weight.
  std::size_t Weighted(const std::vector<int>& weights) {
    int total = 0;
    for (const int weight : weights) {
      total += weight;
    }
    int draw = Between(0, total - 1);
    for (std::size_t i = 0; i < weights.size(); ++i) {
      if (draw < weights[i]) {
        return i;
      }
      draw -= weights[i];
    }
    return weights.size() - 1;
  }

 private:
  std::mt19937_64 generator_;
};
