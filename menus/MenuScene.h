// The main menu's scene: the camera over the menu's background, the menu, trophy and info
// panels on one canvas, the black overlay on a canvas above it, and the controller that
// runs them.
#pragma once

inline constexpr const char* MENU_SCENE = "Menu";

void BuildMenuScene();
