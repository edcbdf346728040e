/*
 * Runs one slice function until it returns true, either in a loop on a worker thread or inside
 * Poll within a time budget. The release store to done_ pairs with Poll's acquire load, so what
 * the slices wrote is visible once Poll returns true.
 */
#include "engine/work/BackgroundWork.h"

#include <chrono>
#include <utility>

namespace Engine {

BackgroundWork::Mode BackgroundWork::DefaultMode() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return Mode::SLICES;
#else
  return Mode::WORKER;
#endif
}

BackgroundWork::~BackgroundWork() { Cancel(); }

void BackgroundWork::Start(Slice slice) {
  // Joins an earlier worker first, since assigning over a joinable std::thread ends the program
  // and slice_ must not change while a thread calls it.
  Cancel();
  slice_ = std::move(slice);
  running_ = true;
  stop_ = false;
  done_ = false;
  if (mode_ == Mode::WORKER) {
    worker_ = std::thread([this] {
      while (!stop_.load(std::memory_order_relaxed) && !slice_()) {
      }
      done_.store(true, std::memory_order_release);
    });
  }
}

void BackgroundWork::Cancel() {
  stop_ = true;
  if (worker_.joinable()) {
    worker_.join();
  }
  slice_ = nullptr;
  running_ = false;
}

bool BackgroundWork::Poll() {
  if (!running_) {
    return false;
  }
  if (mode_ == Mode::SLICES) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(SLICES_SECONDS_PER_POLL));
    bool finished = false;
    // The clock is read only between slices: with 3 ms slices a 4 ms budget runs two and ends near
    // 6 ms.
    while (!finished && Clock::now() < end) {
      finished = slice_();
    }
    if (!finished) {
      return false;
    }
  } else if (!done_.load(std::memory_order_acquire)) {
    return false;
  }
  // Done, not stopped: the worker has left its loop and only ends now.
  if (worker_.joinable()) {
    worker_.join();
  }
  slice_ = nullptr;
  running_ = false;
  return true;
}

}  // namespace Engine
