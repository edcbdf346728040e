// The pop every screen-wide panel and dialog comes and goes with: a scale from small to
// full size past a swell, and back. With reduced motion (Settings) the same moment is a fade
// of the same length at full size instead, through the object's CanvasGroup (added when it
// has none), so nothing swells across the whole screen.
#pragma once

#include "engine/tween/TweenHandle.h"

namespace Engine {
class SceneObject;
}

namespace Pop {

// From smallScale (or from transparent) to full size and opacity in seconds.
Engine::TweenHandle In(Engine::SceneObject& object, float smallScale, float seconds);
// From full size and opacity down to smallScale (or to transparent) in seconds.
Engine::TweenHandle Out(Engine::SceneObject& object, float smallScale, float seconds);

}  // namespace Pop
