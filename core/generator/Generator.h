// Random search for level candidates under a designer's constraints. The same seed gives
// the same candidates, so a good one can be found again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/LevelRecord.h"
#include "core/generator/SplitMix.h"
#include "core/solver/Solver.h"

struct CountRange {
  int low = 0;
  int high = 0;
};

struct GeneratorConstraints {
  CountRange width{4, 6};
  CountRange height{3, 5};
  std::vector<int> fruits{2, 2};  // fruits of each kind, kind k has fruit code 3 + k
  CountRange stones{0, 0};
  CountRange walls{0, 3};
  CountRange arrows{0, 0};
  CountRange mud{0, 0};
  CountRange hedgehogs{0, 0};
  CountRange anteaters{0, 0};
  int minMoves = 3;
  int maxMoves = 20;
  int world = 0;
  std::uint64_t seed = 1;
  int count = 5;
  int tries = 20000;
  int maxStates = 300000;
  // Keep only levels whose every kind of obstacle changes the minimum when taken away.
  bool essential = false;
  // Keep only levels that at most this many of 100 random games of twice the minimum win.
  int maxRandomWins = 100;
};

struct GeneratedLevel {
  LevelRecord record;  // "moves" and "solution" filled in
  int tryNumber = 0;
  std::size_t states = 0;
};

class Generator {
 public:
  explicit Generator(const GeneratorConstraints& constraints) : _constraints(constraints) {}

  // Runs until count candidates are found or the tries are used up; each candidate is
  // handed to found as soon as it is proven, so a long search shows its results early.
  int Run(const std::function<void(const GeneratedLevel&)>& found);
  std::vector<GeneratedLevel> Run();
  int TriesUsed() const { return _triesUsed; }
  // Whether taking away any one kind of obstacle the level has changes its minimum.
  static bool EveryMechanicMatters(Solver& solver, const LevelRecord& level, int minimum);
  // Why the constraints can never be met; empty when they can.
  static std::string Impossible(const GeneratorConstraints& constraints);

 private:
  LevelRecord RandomLevel();
  std::uint64_t Next() { return _random.Next(); }
  int Between(const CountRange& range);

  GeneratorConstraints _constraints;
  SplitMix _random;
  int _triesUsed = 0;
};
