// Registers the engine's own component types with the component factory. The factory does
// this by itself on first use; a new engine component type is added to the list here.
#pragma once

namespace Engine {

void RegisterEngineComponents();

}  // namespace Engine
