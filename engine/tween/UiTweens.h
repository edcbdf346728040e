// Tweens of user-interface rectangles: the anchored position and the pivot, whole or one
// axis at a time (see Tweens.h for how a tween starts and TweenHandle.h for its settings).
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

class RectTransform;

namespace Tweens {

TweenHandle AnchoredPosition(RectTransform& target, Vec2 to, float seconds);
TweenHandle AnchoredPositionX(RectTransform& target, float to, float seconds);
TweenHandle AnchoredPositionY(RectTransform& target, float to, float seconds);
TweenHandle Pivot(RectTransform& target, Vec2 to, float seconds);
TweenHandle PivotX(RectTransform& target, float to, float seconds);
TweenHandle PivotY(RectTransform& target, float to, float seconds);

}  // namespace Tweens
}  // namespace Engine
