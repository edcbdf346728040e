/*
 * Formats each event once, then hashes that text and optionally writes it out.
 */
#include "tools/monkey/EventLog.h"

EventLog::EventLog(const std::string& path) {
  if (!path.empty()) {
    trace_.open(path);
  }
}

void EventLog::Write(std::uint64_t frame, const std::string& line) {
  const std::string text = std::to_string(frame) + " " + line + "\n";
  for (const char c : text) {
    // Through unsigned char, so the hash does not depend on char's signedness.
    hash_ ^= static_cast<unsigned char>(c);
    hash_ *= 1099511628211ull;  // FNV-1a's prime
  }
  ++lines_;
  if (trace_.is_open()) {
    trace_ << text;
  }
}
