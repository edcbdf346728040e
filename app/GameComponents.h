// Every game component type that templates name, registered by each layer that owns some.
// Called once at start-up, before any template is instantiated.
#pragma once

void RegisterGameComponents();
