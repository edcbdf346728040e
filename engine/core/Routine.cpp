/*
 * Links awaited routines into one chain and records in its shared RoutineState what the chain is
 * waiting for. The awaiters store the handle to resume, the kind of wait and its limit; the
 * runtime checks these later and resumes that handle. Begin has to bind the state before the first
 * resume, because awaiters and the exception handler reach it through the promise.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

// Called while the exception is being handled, so the bare throw raises it again to read its text.
// With done set, final_suspend does not return to the caller.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& error) {
    Log::Error(std::string("A routine stopped on an exception: ") + error.what());
  } catch (...) {
    Log::Error("A routine stopped on an unknown exception.");
  }
  // The chain cannot go on: the scheduler drops it.
  state->done = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) {
      handle_.destroy();
    }
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) {
    handle_.destroy();
  }
}

// The inner routine joins the caller's state and becomes its leaf. Returning its handle starts it
// at once, and its final_suspend later continues the caller.
Coro::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  promise_type& promise = handle_.promise();
  promise.state = caller.promise().state;
  promise.continuation = caller;
  promise.state->leaf = handle_;
  return handle_;
}

void Routine::Begin(RoutineState& state) {
  if (!handle_) {
    state.done = true;
    return;
  }
  handle_.promise().state = &state;
  state.leaf = handle_;
  handle_.resume();
}

namespace {

void Suspend(Routine::Handle self, RoutineState::Wait wait) {
  RoutineState& state = *self.promise().state;
  state.leaf = self;
  state.wait = wait;
  // Every wait lasts at least until the next frame, even a wait of zero seconds.
  state.frame = Time::FrameCount();
}

}  // namespace

void NextFrame::await_suspend(Routine::Handle self) const noexcept {
  Suspend(self, RoutineState::Wait::Frame);
}

void WaitForSeconds::await_suspend(Routine::Handle self) const noexcept {
  Suspend(self, RoutineState::Wait::GameTime);
  // At game time 10.0, a wait of 0.5 seconds stores 10.5.
  self.promise().state->until = Time::GameTime() + static_cast<double>(seconds);
}

void WaitForUnscaledSeconds::await_suspend(Routine::Handle self) const noexcept {
  Suspend(self, RoutineState::Wait::UnscaledTime);
  self.promise().state->until = Time::UnscaledTime() + static_cast<double>(seconds);
}

void WaitUntil::await_suspend(Routine::Handle self) const {
  Suspend(self, RoutineState::Wait::Until);
  // await_ready has already tested the condition once; the scheduler polls this copy from the next
  // frame on.
  self.promise().state->predicate = condition;
}

}  // namespace Engine
