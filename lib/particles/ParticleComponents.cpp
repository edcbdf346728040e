/*
 * Registers three component classes with the factory under text names equal to their class names;
 * the names are plain strings, so renaming a class does not change what templates must say.
 */
#include "lib/particles/ParticleComponents.h"

#include "engine/prefab/ComponentFactory.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesEmitter.h"
#include "lib/particles/SpriteParticlesTest.h"

namespace Lib::SpriteParticles {

void RegisterComponents() {
  Engine::ComponentFactory::Register<SpriteParticle>("SpriteParticle");
  Engine::ComponentFactory::Register<SpriteParticlesEmitter>("SpriteParticlesEmitter");
  Engine::ComponentFactory::Register<SpriteParticlesTest>("SpriteParticlesTest");
}

}  // namespace Lib::SpriteParticles
