/*
 * Plays short effects above the board through the emitter on its own object, which Awake looks up;
 * both public calls go through Play.
 */
#include "field/TopParticles.h"

#include "engine/core/SceneObject.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesEmitter.h"

namespace {
constexpr const char* MATCH_ANIM = "Heart";
constexpr const char* FIGHT_ANIM = "Fight";
}  // namespace

void TopParticles::Awake() { _emitter = Object().GetComponent<Lib::SpriteParticles::SpriteParticlesEmitter>(); }

void TopParticles::PlayMatchAnim(float x, float y) { Play(MATCH_ANIM, x, y); }

void TopParticles::PlayFightAnim(float x, float y) { Play(FIGHT_ANIM, x, y); }

void TopParticles::Play(const char* animation, float x, float y) {
  // Without an emitter, or before Awake has run, effects are skipped.
  if (_emitter == nullptr) {
    return;
  }
  // The point is set first, because the emission below takes its place from it.
  _emitter->EmitAt(x, y);
  // Unforced: when every particle is showing, a further effect shows nothing.
  if (Lib::SpriteParticles::SpriteParticle* particle = _emitter->EmitParticle(false, false)) {
    particle->SetAnimation(animation);
  }
}
