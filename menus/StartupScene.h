// The scene the game opens with: it holds the advertising service, which hands over to
// the main menu before its first frame.
#pragma once

inline constexpr const char* STARTUP_SCENE = "Startup";

void BuildStartupScene();
