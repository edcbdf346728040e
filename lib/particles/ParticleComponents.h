// Names the particle system's component types for templates ("SpriteParticle",
// "SpriteParticlesEmitter", "SpriteParticlesTest"). The app calls it once at start-up.
#pragma once

namespace Lib::SpriteParticles {

void RegisterComponents();

}  // namespace Lib::SpriteParticles
