// The game's scenes, registered by name with the functions that build them.
#pragma once

#include "engine/core/Runtime.h"

inline constexpr const char* STARTUP_SCENE = "Startup";

void RegisterScenes(Engine::Runtime& runtime);
