// The generator's random numbers: splitmix64, small and fast, and the same sequence from the
// same seed on every platform and standard library (the standard distributions are not).
#pragma once

#include <cstdint>

class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed = 0) : _state(seed) {}

  std::uint64_t Next() {
    _state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number in 0..count-1; count > 0.
  std::uint64_t Below(std::uint64_t count) { return Next() % count; }

 private:
  std::uint64_t _state;
};
