// The level selection's scene: the camera over the menu's background, the levels panel on
// one canvas, the black overlay on a canvas above it, and the controller that runs them.
#pragma once

inline constexpr const char* LEVELS_SCENE = "Levels";

void BuildLevelsScene();
