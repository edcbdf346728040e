// Four sun rays hanging from the top edge of the view near the top-left, each swaying from
// side to side around its own place with its own period. The sky drives them.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class SunRay : public Engine::Component {
 public:
  static constexpr std::size_t RAY_COUNT = 4;
  static constexpr std::array<float, RAY_COUNT> SUNLIGHT_OFFSET = {1.38f, 2.81f, 2.24f, 3.6f};
  static constexpr std::array<float, RAY_COUNT> SUNLIGHT_SCALE = {0.1f, 0.11f, 0.17f, 0.13f};
  // Seconds of one sway.
  static constexpr std::array<float, RAY_COUNT> SUNLIGHT_SPEED = {13.0f, 23.0f, 47.0f, 23.0f};
  // Above the top edge of the view, so the rays' tops never show.
  static constexpr float ABOVE_TOP_EDGE = 0.1f;
  static constexpr float DEPTH = -0.01f;

  // One step of the rays' motion; their places follow from the game time alone.
  void UpdateSunRay();

  // Members: "sprites", the names of the four ray children in ray order.
  void Configure(const nlohmann::json& json);

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Keeps the group at the top edge of the view, which moves when the window is resized.
  void HangFromTopEdge();

  std::vector<std::string> _spriteNames;
  std::vector<Engine::Ref<Engine::SceneObject>> _sprites;
};
