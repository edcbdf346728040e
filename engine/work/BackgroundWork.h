// Work too long for a frame (a search, say) run off the frame: on a worker thread where the
// build has threads, in slices between frames where it has none (the browser's). The work is
// a function doing one bounded slice per call and returning true once it is done; the owner
// polls once a frame and reads the answer on its own thread once Poll says so. Cancelling
// (or destroying) returns only once the work no longer runs, so what it used may go then.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace Engine {

class BackgroundWork {
 public:
  enum class Mode {
    WORKER,  // a thread of its own runs the slices back to back
    SLICES,  // Poll runs slices on the caller's thread for a few milliseconds each frame
  };
  using Slice = std::function<bool()>;

  // Slices in the browser without threads, a worker elsewhere.
  static Mode DefaultMode();

  // The longest Poll runs slices in SLICES mode (a slice may overrun it by its own length).
  static constexpr double SLICES_SECONDS_PER_POLL = 0.004;

  explicit BackgroundWork(Mode mode = DefaultMode()) : mode_(mode) {}
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // Drops any work still running, then starts this.
  void Start(Slice slice);
  void Cancel();
  // Started, neither cancelled nor yet seen done by Poll.
  bool Running() const { return running_; }
  // True once, in the call that finds the work done; the work's answer may be read then.
  bool Poll();

 private:
  Mode mode_;
  Slice slice_;
  bool running_ = false;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
};

}  // namespace Engine
