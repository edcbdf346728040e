// Making tweens. Each function starts a tween of one property of a target towards a value
// over seconds and returns its handle for further settings (see TweenHandle.h). The start
// value is the property's value when the delay is over (or at once with Initialise()).
// Fades are in FadeTweens.h, user-interface rectangles in UiTweens.h.
//
// A tween stops with its target's object. Destroyed, the tween dies (no completion
// callback). Switched off (inactive in the hierarchy), the tween is PAUSED: its delay and
// its time stand still and it goes on from there once the object is active again. Paused
// rather than killed, because a panel hidden for a moment (a tab switched away and back)
// should finish its motion, while a torn-down screen or a pooled object says so itself:
// every screen change and every return to a pool calls KillAllOf on what it leaves.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/SequenceHandle.h"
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
// Any property of up to three floats; the tween dies when life expires and pauses while
// the target's owner (if set) is switched off.
TweenHandle Custom(TweenTarget target, TweenValue to, float seconds);
// An empty sequence to append steps to (SequenceHandle.h); it starts moving this frame.
SequenceHandle Sequence();

// Stops and discards every tween and sequence of the running game, kept ones too, without
// completing them.
void KillAll();
// The same for the tweens of one object and, with includeChildren, of every object below
// it, and for the sequences with a step still to run on them.
void KillAllOf(const SceneObject& object, bool includeChildren = true);
// Tweens and sequences alive in the running game.
std::size_t Count();

}  // namespace Tweens
}  // namespace Engine
