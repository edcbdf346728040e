// A drawable of the board's stage that knows where its feet are: the level's decorations,
// the floor tiles and, through DynamicItem, the pieces. It also carries the countdown of
// the random world effects some decorations make (lights, smoke, a flash).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "field/DrawableItem.h"

namespace Engine {
class Sprite;
}

namespace Lib::SpriteParticles {
class SpriteParticlesEmitter;
}

class StaticItem : public DrawableItem {
 public:
  static constexpr float INITIAL_PROBABILITY = 4000.0f;
  // The world whose decorations come alive, and their template indices there.
  static constexpr int EFFECTS_WORLD = 1;
  static constexpr int BIG_HOUSE = 14;
  static constexpr int SKYSCRAPER = 15;
  static constexpr int SMALL_HOUSE = 16;
  static constexpr const char* LIGHT_ANIMS_BIG_HOUSE[] = {"Light0", "Light1", "Light2", "Light3"};
  static constexpr const char* LIGHT_ANIMS_SMALL_HOUSE[] = {"Light4", "Light5"};

  // Template member: "hasParticles".
  void Configure(const nlohmann::json& json);

  bool HasParticles() const { return _hasParticles; }
  void SetHasParticles(bool hasParticles) { _hasParticles = hasParticles; }
  bool IsFloor() const { return _isFloor; }
  void SetIsFloor(bool isFloor) { _isFloor = isFloor; }

  eItemType itemType() const override { return eItemType::STATIC; }

  // Sets the ground offset from the picture: its height times its pivot's height, both in
  // the reference pixels of the scene (100 a unit), over -100. A pivot on the bottom edge
  // gives 0, so the item sorts by its position.
  void calcGround(const Engine::Sprite& sprite);

  // Once a frame for a decoration with world effects: may start one in world 1.
  void ParticleEffects(int aWorld, Lib::SpriteParticles::SpriteParticlesEmitter& aParticlesEmitter, float deltaTime);
  void W1ParticleEffects(Lib::SpriteParticles::SpriteParticlesEmitter& aParticlesEmitter);

  float Probability() const { return _probability; }
  float MinimalDelay() const { return _minimalDelay; }

 protected:
  // The countdown that makes a random effect likelier each frame; pieces share it for their
  // idle effects.
  float _probability = INITIAL_PROBABILITY;

 private:
  bool _hasParticles = false;
  bool _isFloor = false;
  float _minimalDelay = 0.0f;
};
