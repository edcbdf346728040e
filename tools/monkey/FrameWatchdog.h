// Ends a run whose frame never ends (a loop that does not terminate inside the game): a
// frame that takes longer than the limit of wall time is a hang, reported with the seed and
// the frame. It only watches; it never changes what the run does.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class FrameWatchdog {
 public:
  FrameWatchdog(std::uint64_t seed, double limitSeconds);
  ~FrameWatchdog();
  FrameWatchdog(const FrameWatchdog&) = delete;
  FrameWatchdog& operator=(const FrameWatchdog&) = delete;

  void FrameStarts(std::uint64_t frame) { frame_.store(frame, std::memory_order_relaxed); }

 private:
  void Watch();

  std::uint64_t seed_;
  double limitSeconds_;
  std::atomic<std::uint64_t> frame_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};
