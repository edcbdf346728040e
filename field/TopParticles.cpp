#include "field/TopParticles.h"

// Filled in with the particle system: the emitter on this object plays the effects.
void TopParticles::Awake() {}

void TopParticles::PlayMatchAnim(float x, float y) {
  (void)x;
  (void)y;
}

void TopParticles::PlayFightAnim(float x, float y) {
  (void)x;
  (void)y;
}
