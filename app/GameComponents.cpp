#include "app/GameComponents.h"

#include "field/FieldComponents.h"
#include "lib/particles/ParticleComponents.h"
#include "scenery/SceneryComponents.h"
#include "screen/ScreenFrameComponents.h"

void RegisterGameComponents() {
  Lib::SpriteParticles::RegisterComponents();
  RegisterSceneryComponents();
  RegisterFieldComponents();
  RegisterScreenFrameComponents();
}
