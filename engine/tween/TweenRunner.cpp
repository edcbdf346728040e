#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {

TweenRunner::TweenRunner(Runtime& runtime) : runtime_(runtime) {
  runtime.AddFrameHook(FrameSlot::Tweens, [this] { Advance(); });
}

std::shared_ptr<Tween> TweenRunner::Add(TweenTarget target, TweenValue to, float seconds) {
  auto tween = std::make_shared<Tween>(std::move(target), to, seconds);
  tweens_.push_back(tween);
  return tween;
}

void TweenRunner::KillAll() {
  for (const auto& tween : tweens_) {
    tween->Kill();
  }
}

std::size_t TweenRunner::Count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->Alive(); }));
}

void TweenRunner::Advance() {
  const Clock& clock = runtime_.GetClock();
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Held here, so that a callback killing every tween cannot free this one under us.
    const std::shared_ptr<Tween> tween = tweens_[i];
    if (!tween->Advance(tween->unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime())) {
      tween->Kill();
    }
  }
  std::erase_if(tweens_, [](const auto& tween) { return !tween->Alive(); });
}

}  // namespace Engine
