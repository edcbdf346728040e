/*
 * A background thread wakes about once a second and ends the process when the frame number has
 * stood still beyond the limit. The destructor sets the stop flag under the mutex, wakes the
 * thread and joins it.
 */
#include "tools/monkey/FrameWatchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

// thread_ is declared last, so all that Watch uses is already constructed.
FrameWatchdog::FrameWatchdog(std::uint64_t seed, double limitSeconds)
    : seed_(seed), limitSeconds_(limitSeconds), thread_([this] { Watch(); }) {}

FrameWatchdog::~FrameWatchdog() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void FrameWatchdog::Watch() {
  std::unique_lock lock(mutex_);
  std::uint64_t seen = frame_.load(std::memory_order_relaxed);
  auto since = std::chrono::steady_clock::now();
  while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) {
    const std::uint64_t now = frame_.load(std::memory_order_relaxed);
    if (now != seen) {
      seen = now;
      since = std::chrono::steady_clock::now();
    } else if (std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count() > limitSeconds_) {
      std::fprintf(stderr, "monkey: FAILED with seed %llu: frame %llu did not end within %.0f s (a hang)\n",
                   static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(now), limitSeconds_);
      std::fflush(stderr);
      // Skips destructors and exit handlers, which could wait on the stuck thread; hence the flush
      // by hand.
      std::_Exit(1);
    }
  }
}
