// The game screen's scene: the camera, the controller with its layers, the world's
// background and scenery, the in-game controls and the black overlay. Everything in it is
// built afresh for every level, restart and retry.
#pragma once

inline constexpr const char* GAME_SCENE = "Game";

void BuildGameScene();
