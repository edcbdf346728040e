// The town's decorations come alive at random moments: lights in the houses' windows,
// smoke from their chimneys, the skyscraper's flash.
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "field/ItemParticleBudget.h"
#include "field/ItemParticles.h"
#include "field/StaticItem.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesEmitter.h"

namespace {

// Serves both as the roll's threshold and as the value below which the countdown starts over.
constexpr float EFFECT_CHANCE = 5.0f;
constexpr float COUNTDOWN_PER_SECOND = 60.0f;
constexpr float SKYSCRAPER_FLASH_LIFETIME = 1.0f;
constexpr float SKYSCRAPER_PAUSE = 2.0f;
constexpr float SMOKE_PUFF_INTERVAL = 1.5f;
constexpr float SMOKE_LIFETIME = 5.0f;
constexpr float SMOKE_DRIFT = 0.08f;
constexpr float SMOKE_RISE = 0.1f;
constexpr float LIGHT_LIFETIME = 1.5f;
constexpr float LIGHT_LIFETIME_SPREAD = 3.0f;
constexpr float LIGHT_PAUSE = 1.0f;
constexpr int SMOKE_OR_LIGHT_ROLL = 99;
constexpr int SMOKE_BELOW = 50;

}  // namespace

void StaticItem::ParticleEffects(int aWorld, Lib::SpriteParticles::SpriteParticlesEmitter& aParticlesEmitter,
                                 float deltaTime) {
  if (aWorld != EFFECTS_WORLD) {
    return;
  }
  // The pause runs down on every call in the effects world, whether or not the roll succeeds.
  if (_minimalDelay > 0.0f) {
    _minimalDelay -= deltaTime;
  }
  // A long frame can carry the countdown past the last values at which a roll must succeed; it
  // then starts over.
  if (_probability < EFFECT_CHANCE) {
    _probability = INITIAL_PROBABILITY;
  }
  // At 4000 a roll succeeds about 5 times in 4000. The range shrinks by 60 a second, and once its
  // floor is 5 every roll succeeds.
  if (Engine::Random::Range(0.0f, std::floor(_probability)) > EFFECT_CHANCE) {
    _probability -= COUNTDOWN_PER_SECOND * deltaTime;
    return;
  }
  // A success during the pause is spent too: the countdown restarts and no effect is shown.
  _probability = INITIAL_PROBABILITY;
  if (_minimalDelay > 0.0f) {
    return;
  }
  W1ParticleEffects(aParticlesEmitter);
}

void StaticItem::W1ParticleEffects(Lib::SpriteParticles::SpriteParticlesEmitter& aParticlesEmitter) {
  const Engine::Vec3 position = Object().LocalPosition();
  const int order = Ground() + 1;
  if (Id() == SKYSCRAPER) {
    // The emission point must be set before the particle is emitted.
    aParticlesEmitter.EmitAt(position.x, position.y);
    if (auto* flash = EmitItemParticle(aParticlesEmitter, "Skyscraper", order)) {
      flash->Lifetime(SKYSCRAPER_FLASH_LIFETIME);
    }
    _minimalDelay = SKYSCRAPER_PAUSE;
    return;
  }
  if (Id() != BIG_HOUSE && Id() != SMALL_HOUSE) {
    return;
  }
  // With the upper bound exclusive, as the array picks below need, 50 of 99 values give smoke.
  if (Engine::Random::Range(0, SMOKE_OR_LIGHT_ROLL) < SMOKE_BELOW) {
    // The first child marks the chimney as an offset from the house; without children the smoke
    // rises from the house's own position.
    const Engine::Vec3 chimney = Object().ChildCount() > 0 ? Object().Child(0).LocalPosition() : Engine::Vec3{};
    aParticlesEmitter.EmitAt(position.x + chimney.x, position.y + chimney.y);
    for (int puff = 0; puff < SMOKE_PUFF_PARTICLES; ++puff) {
      auto* smoke = EmitItemParticle(aParticlesEmitter, "Smoke", order);
      const float drift = Engine::Random::Range(-SMOKE_DRIFT, SMOKE_DRIFT);
      if (smoke) {
        smoke->Lifetime(SMOKE_LIFETIME);
        smoke->SetPhysics(drift, SMOKE_RISE, 0.0f, 0.0f, 0.0f, 0.0f);
        // The puffs are emitted together but delayed by 0, 1.5 and 3 seconds.
        smoke->Delay(SMOKE_PUFF_INTERVAL * static_cast<float>(puff));
      }
    }
    // Smoke sets no pause, so the next successful roll may start another effect.
    _minimalDelay = 0.0f;
    return;
  }
  aParticlesEmitter.EmitAt(position.x, position.y);
  // Between 1.5 and 4.5 seconds, longer than the pause below, so lights of one house can overlap.
  const float lifetime = LIGHT_LIFETIME + Engine::Random::Range(0.0f, LIGHT_LIFETIME_SPREAD);
  const char* animation = Id() == BIG_HOUSE ? LIGHT_ANIMS_BIG_HOUSE[Engine::Random::Range(0, 4)]
                                            : LIGHT_ANIMS_SMALL_HOUSE[Engine::Random::Range(0, 2)];
  if (auto* light = EmitItemParticle(aParticlesEmitter, animation, order)) {
    light->Lifetime(lifetime);
  }
  _minimalDelay = LIGHT_PAUSE;
}
