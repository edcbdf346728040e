// Makes the components that frame every screen (the camera fit and the loaded background)
// known to templates by name.
#pragma once

void RegisterScreenFrameComponents();
