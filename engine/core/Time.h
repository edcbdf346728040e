// Frame time and game time. Everything timed in the game counts seconds of scaled game
// time, so behaviour never depends on the frame rate.
#pragma once

#include <cstdint>

namespace Engine {

// A stall longer than this (a debugger break, a window drag) is treated as this long,
// so nothing jumps across the screen afterwards.
inline constexpr float MAX_FRAME_TIME = 1.0f / 3.0f;

class Clock {
 public:
  // Starts a new frame that lasted rawSeconds of real time, of which idleSeconds went by
  // while nothing in the game needed a frame (the window loop slept): those count in full,
  // as they would have over frames in which nothing happened; only the rest is clamped.
  void Advance(float rawSeconds, float idleSeconds = 0.0f);

  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double GameTime() const { return gameTime_; }
  double UnscaledTime() const { return unscaledTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  std::uint64_t FrameCount() const { return frameCount_; }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double gameTime_ = 0.0;
  double unscaledTime_ = 0.0;
  float timeScale_ = 1.0f;
  std::uint64_t frameCount_ = 0;
};

// The running game's clock.
namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
double GameTime();
double UnscaledTime();
float TimeScale();
void SetTimeScale(float scale);
std::uint64_t FrameCount();
}  // namespace Time

}  // namespace Engine
