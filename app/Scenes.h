// The game's scenes, registered by name with the functions that build them.
#pragma once

#include "engine/core/Runtime.h"
#include "menus/StartupScene.h"

void RegisterScenes(Engine::Runtime& runtime);
