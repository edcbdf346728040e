// Everything the monkey did and saw, one line each (an injected event, a screen reached, a
// relaunch), folded into a hash: two runs with one seed must give the same hash, which is
// what makes a printed seed a faithful replay. Optionally written out line by line.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

class EventLog {
 public:
  // path empty: hash only.
  explicit EventLog(const std::string& path);

  void Write(std::uint64_t frame, const std::string& line);
  std::uint64_t Hash() const { return hash_; }
  std::uint64_t Lines() const { return lines_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;  // FNV-1a's offset basis
  std::uint64_t lines_ = 0;
  std::ofstream trace_;
};
