#include "scenery/SunRay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "scenery/CameraView.h"
#include "scenery/SceneFrame.h"
#include "scenery/TemplateLists.h"

namespace {

constexpr double TWO_PI = 6.283185307179586;

// Rays 0 and 2 follow the cosine, 1 and 3 the sine, so neighbours never sway in step.
float Sway(std::size_t ray, double gameTime) {
  const double period = SunRay::SUNLIGHT_SPEED[ray];
  if (period == 0.0) {
    return 0.0f;
  }
  const double phase = std::fmod(gameTime, period) / period * TWO_PI;
  return static_cast<float>(ray % 2 == 0 ? std::cos(phase) : std::sin(phase));
}

}  // namespace

void SunRay::Configure(const nlohmann::json& json) {
  TemplateLists lists(json, "SunRay", Object(), {"sprites"});
  _spriteNames = lists.Strings("sprites");
}

void SunRay::Awake() {
  _sprites.clear();
  for (Engine::SceneObject* sprite : FindChildren(Object(), _spriteNames, "SunRay")) {
    _sprites.emplace_back(sprite);
  }
}

void SunRay::Start() { HangFromTopEdge(); }

void SunRay::HangFromTopEdge() {
  const auto view = MainCameraView();
  if (!view) {
    return;
  }
  // On a tall screen the view reaches far above the pictures; the rays stay at the top of
  // the sky they shine through.
  const float top = std::min(view->halfHeight, SceneFrame::HALF_HEIGHT);
  Object().SetWorldPosition({0.0f, top + ABOVE_TOP_EDGE, DEPTH});
}

void SunRay::UpdateSunRay() {
  HangFromTopEdge();
  const double gameTime = Engine::Time::GameTime();
  const std::size_t rays = std::min(_sprites.size(), RAY_COUNT);
  for (std::size_t ray = 0; ray < rays; ++ray) {
    Engine::SceneObject* sprite = _sprites[ray].Get();
    if (sprite == nullptr) {
      continue;
    }
    Engine::Vec3 position = sprite->LocalPosition();
    position.x = SUNLIGHT_OFFSET[ray] - SceneFrame::HALF_WIDTH + SUNLIGHT_SCALE[ray] * Sway(ray, gameTime);
    sprite->SetLocalPosition(position);
  }
}
