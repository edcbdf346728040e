// Everything the game needs before its first scene, the same for the game, its tests, its
// benchmarks and the monkey: the component types, the templates, the run-wide save services
// and the scenes.
#pragma once

#include "engine/core/Runtime.h"

void PrepareGame(Engine::Runtime& runtime);
