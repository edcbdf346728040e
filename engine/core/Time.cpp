/*
 * Advances the clock's scaled and unscaled times once per frame; the Time helpers forward to the
 * current Runtime's clock, so they need one to exist.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {

void Clock::Advance(float rawSeconds, float idleSeconds) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  const float idle = std::clamp(idleSeconds, 0.0f, std::max(rawSeconds, 0.0f));
  // With 5 s raw and 4 s idle, the busy 1 s is cut to 1/3, giving about 4.33 s.
  unscaledDeltaTime_ = std::clamp(rawSeconds - idle, 0.0f, MAX_FRAME_TIME) + idle;
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  gameTime_ += deltaTime_;
  ++frameCount_;
}

namespace Time {
float DeltaTime() { return Runtime::Current().GetClock().DeltaTime(); }
float UnscaledDeltaTime() { return Runtime::Current().GetClock().UnscaledDeltaTime(); }
double GameTime() { return Runtime::Current().GetClock().GameTime(); }
double UnscaledTime() { return Runtime::Current().GetClock().UnscaledTime(); }
float TimeScale() { return Runtime::Current().GetClock().TimeScale(); }
void SetTimeScale(float scale) { Runtime::Current().GetClock().SetTimeScale(scale); }
std::uint64_t FrameCount() { return Runtime::Current().GetClock().FrameCount(); }
}  // namespace Time

}  // namespace Engine
