/*
 * Drifts clouds across the view and steps the sun rays once per Update. Configure only stores
 * names; Awake turns them into children and sprites, so it has to run afterwards. A stored speed
 * of zero marks a cloud as not yet placed, which makes UpdateClouds hand it to SetCloud on its
 * first step. The enable methods switch scene objects active or inactive, and Update and
 * UpdateActivity read that state back.
 */
#include "scenery/Sky.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "progress/Settings.h"
#include "scenery/CameraView.h"
#include "scenery/SceneFrame.h"
#include "scenery/SunRay.h"
#include "scenery/TemplateLists.h"

void Sky::Configure(const nlohmann::json& json) {
  TemplateLists lists(json, "Sky", Object(), {"clouds", "cloudSprites"});
  _cloudNames = lists.Strings("clouds");
  _cloudSpriteNames = lists.Strings("cloudSprites");
  lists.Others().String("sunray", [this](const std::string& name) { _sunrayName = name; });
}

void Sky::Awake() {
  _clouds.clear();
  for (Engine::SceneObject* cloud : FindChildren(Object(), _cloudNames, "Sky")) {
    _clouds.emplace_back(cloud);
  }
  _cloudSprites.clear();
  for (const std::string& name : _cloudSpriteNames) {
    // Names without a sprite are dropped here, so SetCloud can pick any index of the list.
    if (auto sprite = Engine::Sprites::Get(name)) {
      _cloudSprites.push_back(std::move(sprite));
    }
  }
  _sunray = nullptr;
  if (!_sunrayName.empty()) {
    for (Engine::SceneObject* group : FindChildren(Object(), {_sunrayName}, "Sky")) {
      _sunray = group->GetComponent<SunRay>();
      if (!_sunray) {
        Engine::Log::Error("Sky on \"" + Object().Name() + "\": \"" + _sunrayName + "\" has no SunRay.");
      }
    }
  }
}

void Sky::EnableClouds(bool enable) {
  for (const auto& cloud : _clouds) {
    if (cloud) {
      cloud->SetActive(enable);
    }
  }
}

void Sky::EnableSunRay(bool enabled) {
  if (_sunray) {
    _sunray->Object().SetActive(enabled);
  }
}

void Sky::Update() {
  // With reduced motion the clouds and rays stay where they are.
  if (Settings::Instance().ReducedMotion()) {
    return;
  }
  // The first cloud stands for the whole group, since EnableClouds switches them together; when it
  // is gone or inactive, none of them moves.
  if (!_clouds.empty() && _clouds.front() && _clouds.front()->ActiveInHierarchy()) {
    UpdateClouds();
  }
  if (_sunray && _sunray->Object().ActiveInHierarchy()) {
    _sunray->UpdateSunRay();
  }
}

// Clouds cross the view in a minute or two and the rays sway slowly.
Engine::Activity Sky::UpdateActivity() const {
  const bool clouds = !_clouds.empty() && _clouds.front() && _clouds.front()->ActiveInHierarchy();
  const bool rays = _sunray && _sunray->Object().ActiveInHierarchy();
  if (!(clouds || rays) || Settings::Instance().ReducedMotion()) {
    return Engine::Activity::Resting();
  }
  // A frame per pixel of the fastest cloud on the reference screen; the rays sway slower.
  constexpr float PIXELS_PER_UNIT = 100.0f;
  // 0.14 units a second at 100 pixels per unit makes 14 pixels a second.
  return clouds ? Engine::Activity::DriftingAt(MAX_CLOUD_SPEED * PIXELS_PER_UNIT) : Engine::Activity::Drifting();
}

void Sky::UpdateClouds() {
  const auto view = MainCameraView();
  if (!view) {
    return;
  }
  const float dt = Engine::Time::DeltaTime();
  const float edge = view->halfWidth + RESPAWN_MARGIN;
  // The speed array has room for MOVING_CLOUDS entries, so further listed clouds can be switched
  // on and off but do not drift.
  const std::size_t moving = std::min(_clouds.size(), MOVING_CLOUDS);
  for (std::size_t i = 0; i < moving; ++i) {
    Engine::SceneObject* cloud = _clouds[i].Get();
    if (cloud == nullptr) {
      continue;
    }
    const float speed = _cloudSpeed[i];
    Engine::Vec3 position = cloud->LocalPosition();
    position.x += dt * speed;
    cloud->SetLocalPosition(position);
    // The direction counts as well as the place: a cloud beyond an edge but heading inwards, as
    // after the view has narrowed, is left to drift in.
    if ((position.x > edge && speed > 0.0f) || speed == 0.0f || (position.x < -edge && speed < 0.0f)) {
      SetCloud(i, *view);
    }
  }
}

// The caller must have checked that the cloud still exists and that idx is below MOVING_CLOUDS.
void Sky::SetCloud(std::size_t idx, const CameraView& view) {
  Engine::SceneObject* cloud = _clouds[idx].Get();
  if (!_cloudSprites.empty()) {
    const int pick = Engine::Random::Range(0, static_cast<int>(_cloudSprites.size()));
    if (auto* renderer = cloud->GetComponent<Engine::SpriteRenderer>()) {
      renderer->SetSprite(_cloudSprites[static_cast<std::size_t>(pick)]);
    }
  }
  const float side = Engine::Random::Value() > 0.5f ? 1.0f : -1.0f;
  const int step = Engine::Random::Range(LOWEST_STEP, HIGHEST_STEP + 1);
  // On a tall screen the view reaches far above and below the pictures; the clouds keep to
  // the sky of the pictures.
  const float halfHeight = std::min(view.halfHeight, SceneFrame::HALF_HEIGHT);
  // With a half height of 4, step -12 gives -2.4 and step 11 gives 2.2.
  cloud->SetLocalPosition(
      {side * (view.halfWidth + SPAWN_MARGIN), halfHeight * static_cast<float>(step) / HEIGHT_STEPS, 0.0f});
  // The sign is opposite to the side, so a cloud placed on the right moves left; the minimum speed
  // keeps the value off zero, which would mean unplaced.
  _cloudSpeed[idx] = -side * Engine::Random::Range(MIN_CLOUD_SPEED, MAX_CLOUD_SPEED);
}
