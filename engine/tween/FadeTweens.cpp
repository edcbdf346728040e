/*
 * Builds fades by wrapping a target's getter and setter as the first of a tween's three floats,
 * the other two staying zero. The public functions differ only in the accessors they hand to the
 * shared template.
 */
#include "engine/tween/FadeTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine::Tweens {
namespace {

template <class T, class Get, class Set>
TweenHandle Fade(T& target, Get get, Set set, float to, float seconds) {
  // The lambdas hold a bare pointer, which is enough because Tween calls them only while the life
  // token holds.
  T* faded = &target;
  return Custom({target.Life(), [faded, get] { return TweenValue{get(*faded), 0.0f, 0.0f}; },
                 [faded, set](const TweenValue& value) { set(*faded, value[0]); }, &target.Object()},
                {to, 0.0f, 0.0f}, seconds);
}

}  // namespace

TweenHandle Opacity(SpriteRenderer& target, float to, float seconds) {
  return Fade(
      target, [](const SpriteRenderer& r) { return r.Opacity(); }, [](SpriteRenderer& r, float a) { r.SetOpacity(a); },
      to, seconds);
}

TweenHandle Opacity(Graphic& target, float to, float seconds) {
  return Fade(
      target, [](const Graphic& g) { return g.GetColor().a; },
      [](Graphic& g, float a) {
        // Read afresh at each step, so changes made elsewhere to red, green or blue during the
        // fade are kept.
        Color color = g.GetColor();
        color.a = a;
        g.SetColor(color);
      },
      to, seconds);
}

TweenHandle Alpha(CanvasGroup& target, float to, float seconds) {
  return Fade(
      target, [](const CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); }, to,
      seconds);
}

}  // namespace Engine::Tweens
