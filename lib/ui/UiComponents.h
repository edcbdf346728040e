// Makes the shared interface helpers (localised labels, toggle pictures, sprite stages)
// known to templates by name.
#pragma once

namespace Lib::UI {

void RegisterComponents();

}  // namespace Lib::UI
