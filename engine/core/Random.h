// The engine's random source: seedable, one stream for the whole game.
#pragma once

#include <cstdint>

namespace Engine::Random {

void Seed(std::uint32_t seed);
// Uniform in the closed range [min, max].
float Range(float min, float max);
// Uniform in the half-open range [min, max); returns min when max <= min.
int Range(int min, int max);
// Uniform in [0, 1].
float Value();

}  // namespace Engine::Random
