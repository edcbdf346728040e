// When the first frame reached the window, for the start-up benchmark: with
// PAIRADISE_FIRST_FRAME_FILE naming a file, the game writes into it, once, the reading of
// std::chrono::steady_clock (CLOCK_MONOTONIC on Linux, the same clock in every process) at
// which its first frame was presented, in nanoseconds, as one decimal line. The benchmark
// compares it with the time it spawned the process. Without the variable nothing is written.
#pragma once

namespace Engine {

class FirstFrameClock {
 public:
  // Reads the variable; a later change to it does not count.
  FirstFrameClock();

  // Called after every frame presented; writes on the first call only.
  void FramePresented();

 private:
  const char* path_;
  bool written_ = false;
};

}  // namespace Engine
