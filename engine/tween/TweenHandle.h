// A handle to a tween made by the functions of Tweens.h. Settings chain where it is made:
//   Tweens::Scale(dialog, {1, 1, 1}, 0.3f).SetEase(Pop5).OnComplete([] { ... });
// A tween is discarded when it completes unless it is kept, when it is killed, and when its
// target object is destroyed; a handle to a discarded tween does nothing and reads as empty.
// Defaults: no delay, one loop, the linear curve with DEFAULT_EASE_AMPLITUDE and
// DEFAULT_EASE_PERIOD as its settings, game (scaled) time, not kept.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace Engine {

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  TweenHandle& SetDelay(float seconds);
  // Loops: -1 forever; each loop restarts from the start value and keeps the time left over.
  TweenHandle& SetLoops(int loops);
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetEase(EaseFunction curve);
  // The amplitude (or overshoot) and period passed to the curve.
  TweenHandle& SetEaseSettings(float amplitude, float period);
  // Runs from the value given when the tween was made back to the current value, which
  // the target takes at once.
  TweenHandle& From();
  // Keeps the tween after it completes, so it can be restarted or rewound.
  TweenHandle& SetKept(bool kept = true);
  // A slow motion the window loop may draw a frame of every frameSeconds (Tween::driftSeconds).
  TweenHandle& SetDrift(float frameSeconds = static_cast<float>(Activity::DRIFT_SECONDS));
  TweenHandle& OnComplete(std::function<void()> callback);
  // Runs on real time, through pauses of the game clock.
  TweenHandle& SetUnscaledTime(bool unscaled = true);
  // Records the start value now rather than when the delay is over.
  TweenHandle& Initialise();

  // From the start value again, after the tween's delay or a new one.
  void Restart();
  void Restart(float newDelay);
  // Back to the start value, delay included, and paused there.
  void Rewind();
  void Pause();
  void Play();
  // Discards the tween without completing it.
  void Kill();

  bool IsAlive() const;
  // Not paused, not complete, and its object is active.
  bool IsPlaying() const;
  bool IsComplete() const;
  float Delay() const;
  float Elapsed() const;  // seconds into the current loop
  int CompletedLoops() const;
  explicit operator bool() const { return IsAlive(); }

 private:
  friend class SequenceHandle;
  Tween* Get() const;
  std::weak_ptr<Tween> tween_;
};

}  // namespace Engine
