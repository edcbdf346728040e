/*
 * Emits one particle and puts it on the items layer at the order the caller gives.
 */
#include "field/ItemParticles.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesEmitter.h"

Lib::SpriteParticles::SpriteParticle* EmitItemParticle(Lib::SpriteParticles::SpriteParticlesEmitter& emitter,
                                                       std::string_view animation, int order) {
  // Forced, so a full emitter recycles its oldest particle; the result is still checked for null.
  Lib::SpriteParticles::SpriteParticle* particle = emitter.EmitParticle(true, true);
  if (!particle) {
    return nullptr;
  }
  particle->SetAnimation(animation);
  if (Engine::SpriteRenderer* renderer = particle->SpriteRenderer()) {
    renderer->SetSortingLayerName("Items");
    renderer->SetSortingOrder(order);
  }
  return particle;
}
