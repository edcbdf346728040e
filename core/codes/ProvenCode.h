// A level code opened for play: read, then proven by the solver, so the minimum and a shortest
// solution in the record are the game's own and never the code's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/codes/LevelCode.h"

struct ProvenCode {
  enum class Fault { NONE, DAMAGED, NO_WAY_TO_WIN, TOO_HARD };
  Fault fault = Fault::NONE;
  std::string error;                  // the code's damage, or what the proof found, in one line
  std::optional<DecodedLevel> level;  // with "moves" and "solution", when fault is NONE
};

namespace CodeProof {

// How many distinct positions the proof may visit (some 50 MB at most): every shipped level
// needs under 1 200, and a board that needs more is too hard to call fair.
constexpr std::size_t MAX_STATES = 1'000'000;

ProvenCode Open(std::string_view code, std::size_t maxStates = MAX_STATES);

}  // namespace CodeProof
