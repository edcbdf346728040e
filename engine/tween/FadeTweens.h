// Fades: tweens of the opacity of a sprite renderer, of a user-interface graphic (an Image's
// or a Label's colour alpha) and of a canvas group, towards a value in [0, 1] (see Tweens.h
// for how a tween starts and stops, TweenHandle.h for its settings).
#pragma once

#include "engine/tween/TweenHandle.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class SpriteRenderer;

namespace Tweens {

TweenHandle Opacity(SpriteRenderer& target, float to, float seconds);
TweenHandle Opacity(Graphic& target, float to, float seconds);
TweenHandle Alpha(CanvasGroup& target, float to, float seconds);

}  // namespace Tweens
}  // namespace Engine
