// Routines: C++20 coroutines started by a component (Component::StartRoutine). Inside one,
//   co_await Engine::NextFrame{};            resumes in the next frame, after the updates
//   co_await Engine::WaitForSeconds{0.5f};   resumes once 0.5 s of game time have passed
//   co_await Engine::WaitForUnscaledSeconds{1.0f};  the same in real time (ignores pauses)
//   co_await Engine::WaitUntil{[&] { return ready; }};
//   co_await OtherRoutine();                 runs another routine to its end first
// A routine runs at once up to its first co_await, and stops for good when its component's
// object is destroyed or deactivated, or when it is stopped by hand.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Coroutine.h"

namespace Engine {

struct RoutineState {
  enum class Wait { None, Frame, GameTime, UnscaledTime, Until };
  Coro::coroutine_handle<> leaf;  // the innermost routine of the chain, the one to resume
  Wait wait = Wait::None;
  std::uint64_t frame = 0;
  double until = 0.0;
  std::function<bool()> predicate;
  bool done = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Coro::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    Coro::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        Coro::coroutine_handle<> await_suspend(Coro::coroutine_handle<promise_type> self) noexcept {
          promise_type& promise = self.promise();
          if (promise.continuation && !promise.state->done) {
            promise.state->leaf = promise.continuation;
            return promise.continuation;
          }
          promise.state->done = true;
          return Coro::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return FinalAwaiter{};
    }
    void return_void() {}
    // Logs the error and ends the whole chain: a caller never resumes after a failed step.
    void unhandled_exception();
  };
  using Handle = Coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine from inside another runs it as a part of the caller's chain.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  Coro::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

  // Used by the scheduler: binds the chain state and runs up to the first co_await.
  void Begin(RoutineState& state);

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForUnscaledSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle self) const;
  void await_resume() const noexcept {}
};

}  // namespace Engine
