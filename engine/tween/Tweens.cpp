/*
 * Builds tweens of scene object properties and adds them to the running game's TweenRunner. Each
 * property function wraps a getter and a setter into a TweenTarget through ObjectTarget(), packs
 * its end value into three floats and goes through Custom(), which puts the runner's tween in a
 * handle. The kill and count functions accept that there may be no runner, and then do nothing or
 * give zero.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenRunner.h"

namespace Engine::Tweens {
namespace {

TweenValue FromVec3(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 ToVec3(const TweenValue& v) { return {v[0], v[1], v[2]}; }

// The closures hold a plain pointer, which does not keep the object alive, so they may run only
// while its Life() token is valid. The object is also passed as the owner, by which the tween can
// be paused or found by KillAllOf().
TweenTarget ObjectTarget(SceneObject& target, std::function<TweenValue(SceneObject&)> get,
                         std::function<void(SceneObject&, const TweenValue&)> set) {
  SceneObject* object = &target;
  return {target.Life(), [object, get] { return get(*object); },
          [object, set](const TweenValue& value) { set(*object, value); }, object};
}

}  // namespace

TweenHandle Custom(TweenTarget target, TweenValue to, float seconds) {
  return TweenHandle(Runtime::Current().Service<TweenRunner>().Add(std::move(target), to, seconds));
}

TweenHandle Scale(SceneObject& target, Vec3 to, float seconds) {
  return Custom(ObjectTarget(
                    target, [](SceneObject& o) { return FromVec3(o.LocalScale()); },
                    [](SceneObject& o, const TweenValue& v) { o.SetLocalScale(ToVec3(v)); }),
                FromVec3(to), seconds);
}

TweenHandle LocalPosition(SceneObject& target, Vec3 to, float seconds) {
  return Custom(ObjectTarget(
                    target, [](SceneObject& o) { return FromVec3(o.LocalPosition()); },
                    [](SceneObject& o, const TweenValue& v) { o.SetLocalPosition(ToVec3(v)); }),
                FromVec3(to), seconds);
}

// Only the first float carries the coordinate; the other two are zero at both ends.
TweenHandle LocalPositionX(SceneObject& target, float to, float seconds) {
  return Custom(ObjectTarget(
                    target, [](SceneObject& o) { return TweenValue{o.LocalPosition().x, 0.0f, 0.0f}; },
                    [](SceneObject& o, const TweenValue& v) {
                      // The position is read afresh at each update and only x replaced, so an X
                      // tween and a Y tween can run on one object together.
                      Vec3 p = o.LocalPosition();
                      p.x = v[0];
                      o.SetLocalPosition(p);
                    }),
                {to, 0.0f, 0.0f}, seconds);
}

TweenHandle LocalPositionY(SceneObject& target, float to, float seconds) {
  return Custom(ObjectTarget(
                    target, [](SceneObject& o) { return TweenValue{o.LocalPosition().y, 0.0f, 0.0f}; },
                    [](SceneObject& o, const TweenValue& v) {
                      Vec3 p = o.LocalPosition();
                      p.y = v[0];
                      o.SetLocalPosition(p);
                    }),
                {to, 0.0f, 0.0f}, seconds);
}

// The angle goes over as a plain number with no wrapping here: 370 stays 370 as the end value and
// is not reduced to 10.
TweenHandle Rotation(SceneObject& target, float degrees, float seconds) {
  return Custom(ObjectTarget(
                    target, [](SceneObject& o) { return TweenValue{o.LocalRotation(), 0.0f, 0.0f}; },
                    [](SceneObject& o, const TweenValue& v) { o.SetLocalRotation(v[0]); }),
                {degrees, 0.0f, 0.0f}, seconds);
}

SequenceHandle Sequence() { return SequenceHandle(Runtime::Current().Service<TweenRunner>().AddSequence()); }

void KillAll() {
  if (auto* runner = Runtime::Current().TryService<TweenRunner>()) {
    runner->KillAll();
  }
}

void KillAllOf(const SceneObject& object, bool includeChildren) {
  if (auto* runner = Runtime::Current().TryService<TweenRunner>()) {
    runner->KillAllOf(object, includeChildren);
  }
}

std::size_t Count() {
  const auto* runner = Runtime::Current().TryService<TweenRunner>();
  return runner != nullptr ? runner->Count() : 0;
}

}  // namespace Engine::Tweens
