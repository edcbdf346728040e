/*
 * Tweens a RectTransform's anchored position or pivot, whole or by axis. The public functions
 * differ only in the getter, setter and axis they give Animate(), which builds the target and
 * hands it to Custom().
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tweens {
namespace {

using Getter = Vec2 (RectTransform::*)() const;
using Setter = void (RectTransform::*)(Vec2);

// axis: 0 or 1 for one coordinate, -1 for both.
TweenHandle Animate(RectTransform& target, Getter get, Setter set, int axis, Vec2 to, float seconds) {
  // Captured as a plain pointer, to be used only while the target's Life() token is valid.
  RectTransform* rect = &target;
  TweenTarget tweenTarget{
      target.Life(),
      [rect, get, axis] {
        const Vec2 v = (rect->*get)();
        // For y alone the coordinate moves to the first float, where the setter looks for a single
        // axis. For x alone the second float is filled too, but the setter ignores it.
        return axis == 1 ? TweenValue{v.y, 0.0f, 0.0f} : TweenValue{v.x, v.y, 0.0f};
      },
      [rect, get, set, axis](const TweenValue& value) {
        // Read again at each update, so that the axis not being tweened keeps whatever other code
        // has given it meanwhile.
        Vec2 v = (rect->*get)();
        if (axis < 0) {
          v = {value[0], value[1]};
        } else if (axis == 0) {
          v.x = value[0];
        } else {
          v.y = value[0];
        }
        (rect->*set)(v);
      },
      &target.Object()};
  // Laid out as the getter does it: AnchoredPositionY() to 25 passes {0, 25} and ends at {25, 0,
  // 0}.
  const TweenValue end = axis == 1 ? TweenValue{to.y, 0.0f, 0.0f} : TweenValue{to.x, to.y, 0.0f};
  return Custom(std::move(tweenTarget), end, seconds);
}

}  // namespace

TweenHandle AnchoredPosition(RectTransform& target, Vec2 to, float seconds) {
  return Animate(target, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, -1, to, seconds);
}

TweenHandle AnchoredPositionX(RectTransform& target, float to, float seconds) {
  return Animate(target, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, 0, {to, 0.0f},
                 seconds);
}

TweenHandle AnchoredPositionY(RectTransform& target, float to, float seconds) {
  return Animate(target, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, 1, {0.0f, to},
                 seconds);
}

TweenHandle Pivot(RectTransform& target, Vec2 to, float seconds) {
  return Animate(target, &RectTransform::Pivot, &RectTransform::SetPivot, -1, to, seconds);
}

TweenHandle PivotX(RectTransform& target, float to, float seconds) {
  return Animate(target, &RectTransform::Pivot, &RectTransform::SetPivot, 0, {to, 0.0f}, seconds);
}

TweenHandle PivotY(RectTransform& target, float to, float seconds) {
  return Animate(target, &RectTransform::Pivot, &RectTransform::SetPivot, 1, {0.0f, to}, seconds);
}

}  // namespace Engine::Tweens
