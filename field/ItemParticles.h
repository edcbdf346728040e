// One particle of the pieces' and decorations' effects: emitted at the emitter's point in
// a neutral set-up, showing an animation on the items layer just in front of its item.
#pragma once

#include <string_view>

namespace Lib::SpriteParticles {
class SpriteParticle;
class SpriteParticlesEmitter;
}  // namespace Lib::SpriteParticles

Lib::SpriteParticles::SpriteParticle* EmitItemParticle(Lib::SpriteParticles::SpriteParticlesEmitter& emitter,
                                                       std::string_view animation, int order);
