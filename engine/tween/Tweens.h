// Making tweens. Each function starts a tween of one property of a target towards a value
// over seconds and returns its handle for further settings (see TweenHandle.h). The start
// value is the property's value when the delay is over (or at once with Initialise()).
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

class SceneObject;

namespace Tweens {

TweenHandle Scale(SceneObject& target, Vec3 to, float seconds);
TweenHandle LocalPosition(SceneObject& target, Vec3 to, float seconds);
TweenHandle LocalPositionX(SceneObject& target, float to, float seconds);
TweenHandle LocalPositionY(SceneObject& target, float to, float seconds);
// Degrees about the view axis.
TweenHandle Rotation(SceneObject& target, float degrees, float seconds);
// Any property of up to three floats; the tween dies when life expires.
TweenHandle Custom(TweenTarget target, TweenValue to, float seconds);

// Stops and discards every tween of the running game, kept ones too, without completing them.
void KillAll();
// Tweens alive in the running game.
std::size_t Count();

}  // namespace Tweens
}  // namespace Engine
