// One monkey run: a seed, a number of frames (or until a wall-clock budget is spent, which
// only decides where the run stops, never what it does), random input broken every
// rescueEvery seconds of game time by the rescue, and the verdict.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

struct MonkeyOptions {
  std::uint64_t seed = 1;
  std::uint64_t frames = 60ull * 60 * 10;
  std::optional<double> wallSeconds;
  float rescueEvery = 30.0f;   // seconds of game time
  float rescueWithin = 8.0f;   // seconds of game time
  std::string tracePath;
  // Seconds of wall time after which a frame that has not ended is a hang.
  double hangSeconds = 120.0;
  // Every how many frames the frame is drawn (0: never); drawing is most of a frame's cost.
  std::uint64_t drawEvery = 60;
};

struct MonkeyReport {
  bool passed = true;
  std::string failure;  // what went wrong, with the screen and the frame
  std::uint64_t frames = 0;
  std::uint64_t hash = 0;
  std::uint64_t events = 0;
  int rescues = 0;
  int relaunches = 0;
  std::size_t warnings = 0;
  std::map<std::string, std::uint64_t> screenFrames;  // frames spent on each screen
  std::set<int> levels;                               // levels played
  int congratulations = 0;                            // times the congratulation came up
};

MonkeyReport RunMonkey(const MonkeyOptions& options);
