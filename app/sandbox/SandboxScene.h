// "Sandbox": a small scene that shows what the engine does (sprites in several sorting
// layers, characters made of parts, a button, a language switch, labels in two languages,
// tweens and a click sound). It is the engine's visual test and a playground.
#pragma once

inline constexpr const char* SANDBOX_SCENE = "Sandbox";

void BuildSandbox();

// Adds a crowd of moving sprites and labels to the sandbox, for measuring the renderer.
void AddSandboxCrowd(int sprites, int labels);
