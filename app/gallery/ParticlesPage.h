// A gallery page of the particle system at work: hearts, a fight cloud, a mud splash with
// its droplets, chimney smoke and a burst over a circle, each replayed every few seconds by
// real emitters, as the game plays them.
#pragma once

#include "engine/core/SceneObject.h"

void BuildParticlesPage(Engine::SceneObject& root);
