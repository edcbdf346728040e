/*
 * Registers the player's class under the name "MusicPlayer" for templates.
 */
#include "progress/ProgressComponents.h"

#include "engine/prefab/ComponentFactory.h"
#include "progress/MusicPlayer.h"

void RegisterProgressComponents() { Engine::ComponentFactory::Register<MusicPlayer>("MusicPlayer"); }
