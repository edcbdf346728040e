// The record an emitter draws each new particle's start state from. Records are shared by
// reference between emitters, so a change made through one emitter is seen by all.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "lib/particles/SpriteParticleEmitterArea.h"

namespace Engine {
class Sprite;
}

namespace Lib::SpriteParticles {

enum class eParameterChangeType : std::int32_t {
  NO_CHANGE = 0,  // the quantity stays as drawn
  IN_TIME = 1,    // the quantity changes at a constant rate per second
};

// Each particle draws one value between the two ends, both included; min above max is
// allowed and draws between them.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;

  float Draw() const;
  friend constexpr bool operator==(ParticleRange a, ParticleRange b) = default;
};

class SpriteParticleParams {
 public:
  SpriteParticleEmitterArea area;
  float gravity = 0.0f;                 // units per second squared; negative pulls down
  ParticleRange lifetime{1.0f, 1.0f};   // seconds; a drawn value of 0 or less: no limit
  float delay = 0.0f;                   // seconds hidden and still, the same for every particle
  ParticleRange scale{1.0f, 1.0f};      // exactly (1, 1) hands the choice to the per-axis bounds
  eParameterChangeType scaleChangeType = eParameterChangeType::NO_CHANGE;
  float scaleChange = 0.0f;             // per second, both axes
  ParticleRange angle;                  // degrees
  ParticleRange speedX;                 // units per second
  ParticleRange speedY;
  float friction = 0.0f;
  ParticleRange angularSpeed;           // degrees per second
  float angularDrag = 0.0f;
  ParticleRange alpha{1.0f, 1.0f};
  eParameterChangeType alphaChangeType = eParameterChangeType::NO_CHANGE;
  float alphaChange = 0.0f;             // per second
  std::vector<std::shared_ptr<const Engine::Sprite>> sprites;
  bool animated = false;
  std::vector<std::string> animationNames;

  // Members named as the fields above ("lifetime": [min, max], "area": {"shape": "Circle",
  // "position": [x, y], "size": [x, y]}, "sprites": sprite names, "advScaleMin": [x, y], ...);
  // bad members are logged and keep their defaults.
  static SpriteParticleParams FromJson(const nlohmann::json& json);

  // Stops every drawn motion: no gravity, no speeds.
  void Clean();

  void SetXSpeed(float min, float max) { speedX = {min, max}; }
  void SetYSpeed(float min, float max) { speedY = {min, max}; }
  void SetAngularSpeed(float min, float max) { angularSpeed = {min, max}; }
  void SetAlpha(float min, float max) { alpha = {min, max}; }
  void SetScale(float min, float max) { scale = {min, max}; }
  void SetAngle(float min, float max) { angle = {min, max}; }

  Engine::Vec2 AdvScaleMin() const { return _minAdvScale; }
  Engine::Vec2 AdvScaleMax() const { return _maxAdvScale; }
  // Arguments per axis, minimum first; stored per bound.
  void SetAdvScale(float aMinX, float aMaxX, float aMinY, float aMaxY);

  // param1 is the whole change, param2 the seconds it takes (0 counts as 1).
  void SetScaleChange(eParameterChangeType type, float param1, float param2);
  void SetAlphaChange(eParameterChangeType type, float param1, float param2);

 private:
  Engine::Vec2 _minAdvScale{1.0f, 1.0f};
  Engine::Vec2 _maxAdvScale{1.0f, 1.0f};
};

}  // namespace Lib::SpriteParticles
