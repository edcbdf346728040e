// The field's component types, by the names the templates give them.
#pragma once

// Registers DynamicItem and StaticItem with the engine's component factory; call it before
// the templates are instantiated.
void RegisterFieldComponents();
