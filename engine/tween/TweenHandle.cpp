/*
 * Forwards settings, controls and queries to a tween that the handle does not own. Each of them
 * goes through Get, which yields null once the tween is freed, killed or without its target, so
 * setters then do nothing and queries return false or zero. Setters return the handle itself
 * either way, so a chain goes on after the tween has died.
 */
#include "engine/tween/TweenHandle.h"

namespace Engine {

Tween* TweenHandle::Get() const {
  // The lock ends with this statement, so the pointer is good only while another owner holds the
  // tween; use it at once and do not store it.
  Tween* tween = tween_.lock().get();
  return tween != nullptr && tween->Alive() ? tween : nullptr;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (Tween* tween = Get()) {
    tween->delay = seconds < 0.0f ? 0.0f : seconds;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops) {
  if (Tween* tween = Get()) {
    tween->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (Tween* tween = Get()) {
    tween->ease = ease;
    // A custom curve takes precedence in Tween::Progress, so it has to go for the named one to
    // take effect.
    tween->customEase = nullptr;
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(EaseFunction curve) {
  // An empty function brings back the named curve set before.
  if (Tween* tween = Get()) {
    tween->customEase = std::move(curve);
  }
  return *this;
}

TweenHandle& TweenHandle::SetEaseSettings(float amplitude, float period) {
  if (Tween* tween = Get()) {
    tween->amplitude = amplitude;
    tween->period = period;
  }
  return *this;
}

TweenHandle& TweenHandle::From() {
  if (Tween* tween = Get()) {
    tween->MakeFrom();
  }
  return *this;
}

TweenHandle& TweenHandle::SetDrift(float frameSeconds) {
  if (Tween* tween = Get()) {
    tween->driftSeconds = frameSeconds;
  }
  return *this;
}

TweenHandle& TweenHandle::SetKept(bool kept) {
  if (Tween* tween = Get()) {
    tween->kept = kept;
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (Tween* tween = Get()) {
    // A tween has one callback, so a later call replaces the earlier one.
    tween->onComplete = std::move(callback);
  }
  return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
  if (Tween* tween = Get()) {
    tween->unscaledTime = unscaled;
  }
  return *this;
}

TweenHandle& TweenHandle::Initialise() {
  if (Tween* tween = Get()) {
    tween->Initialise();
  }
  return *this;
}

void TweenHandle::Restart() {
  if (Tween* tween = Get()) {
    tween->Restart(tween->delay);
  }
}

void TweenHandle::Restart(float newDelay) {
  if (Tween* tween = Get()) {
    // The new delay is stored in the tween, so a later Restart without an argument waits for it
    // too.
    tween->Restart(newDelay);
  }
}

void TweenHandle::Rewind() {
  if (Tween* tween = Get()) {
    tween->Rewind();
  }
}

void TweenHandle::Pause() {
  if (Tween* tween = Get()) {
    tween->paused = true;
  }
}

void TweenHandle::Play() {
  if (Tween* tween = Get()) {
    // This only lifts the pause; a completed tween needs Restart to move again.
    tween->paused = false;
  }
}

void TweenHandle::Kill() {
  if (Tween* tween = Get()) {
    // Only a flag is set here, so a callback may kill its own tween while it is being advanced.
    tween->Kill();
  }
}

bool TweenHandle::IsAlive() const { return Get() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const Tween* tween = Get();
  // A tween still waiting out its delay counts as playing.
  return tween != nullptr && !tween->paused && !tween->Complete() && !tween->OwnerInactive();
}

bool TweenHandle::IsComplete() const {
  const Tween* tween = Get();
  return tween != nullptr && tween->Complete();
}

float TweenHandle::Delay() const {
  const Tween* tween = Get();
  return tween != nullptr ? tween->delay : 0.0f;
}

float TweenHandle::Elapsed() const {
  const Tween* tween = Get();
  return tween != nullptr ? tween->Elapsed() : 0.0f;
}

int TweenHandle::CompletedLoops() const {
  const Tween* tween = Get();
  return tween != nullptr ? tween->CompletedLoops() : 0;
}

}  // namespace Engine
