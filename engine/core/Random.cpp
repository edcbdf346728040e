#include "engine/core/Random.h"

#include <random>

namespace Engine::Random {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void Seed(std::uint32_t seed) { Generator().seed(seed); }

float Value() {
  // Dividing by the largest draw makes both ends reachable, as a closed range needs.
  const double draw = static_cast<double>(Generator()());
  return static_cast<float>(draw / static_cast<double>(std::mt19937::max()));
}

float Range(float min, float max) { return min + (max - min) * Value(); }

int Range(int min, int max) {
  if (max <= min) {
    return min;
  }
  std::uniform_int_distribution<int> distribution(min, max - 1);
  return distribution(Generator());
}

}  // namespace Engine::Random
