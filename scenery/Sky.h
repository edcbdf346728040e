// The moving sky behind the board: two clouds drifting across the view, each sent back in
// from a random side with a random picture, height and speed once it has left, and the
// swaying sun rays. The game screen switches the parts on per world. With reduced motion
// (Settings) the clouds and rays stand still.
#pragma once

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"

class SunRay;
struct CameraView;

class Sky : public Engine::Component {
 public:
  static constexpr std::size_t MOVING_CLOUDS = 2;
  // A cloud is sent back once it is this far beyond the view's edge...
  static constexpr float RESPAWN_MARGIN = 1.5f;
  // ...and comes back in just inside that bound, so it is not sent back again at once.
  static constexpr float SPAWN_MARGIN = 1.45f;
  static constexpr float MIN_CLOUD_SPEED = 0.1f;
  static constexpr float MAX_CLOUD_SPEED = 0.14f;
  // A new cloud's height is half-height * k / HEIGHT_STEPS for k in [LOWEST_STEP, HIGHEST_STEP].
  static constexpr int LOWEST_STEP = -12;
  static constexpr int HIGHEST_STEP = 11;
  static constexpr float HEIGHT_STEPS = 20.0f;

  void EnableClouds(bool enable);
  void EnableSunRay(bool enabled);
  // One step of the clouds' motion.
  void UpdateClouds();

  // Units per second of each moving cloud; 0 until it is first placed.
  float CloudSpeed(std::size_t cloud) const { return cloud < MOVING_CLOUDS ? _cloudSpeed[cloud] : 0.0f; }

  // Members: "clouds" (names of the cloud children), "sunray" (the name of the child
  // holding the SunRay), "cloudSprites" (the pictures a cloud may take).
  void Configure(const nlohmann::json& json);

 protected:
  void Awake() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  void SetCloud(std::size_t idx, const CameraView& view);

  std::vector<std::string> _cloudNames;
  std::string _sunrayName;
  std::vector<std::string> _cloudSpriteNames;

  std::vector<Engine::Ref<Engine::SceneObject>> _clouds;
  Engine::Ref<SunRay> _sunray;
  std::vector<std::shared_ptr<const Engine::Sprite>> _cloudSprites;
  std::array<float, MOVING_CLOUDS> _cloudSpeed{};
};
