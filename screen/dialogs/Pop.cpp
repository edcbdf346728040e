/*
 * Starts the tween that brings a panel in or takes it out, and returns its handle. The motion
 * setting is read at each call, so an In and the Out after it can take different forms. In
 * therefore also resets what the other form animates: the fade restores full size, the pop full
 * opacity.
 */
#include "screen/dialogs/Pop.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "lib/easing/EasingFunctions.h"
#include "progress/Settings.h"

namespace Pop {
namespace {

using Lib::Easing::EasingFunctions;

constexpr Engine::Vec3 FULL_SIZE{1.0f, 1.0f, 1.0f};

// Adds a group when there is none, which only a fade needs; a pop leaves such an object without
// one.
Engine::CanvasGroup& GroupOf(Engine::SceneObject& object) {
  auto* group = object.GetComponent<Engine::CanvasGroup>();
  return group != nullptr ? *group : object.AddComponent<Engine::CanvasGroup>();
}

// A pop after a fade (reduced motion switched off in between) starts fully opaque.
void Opaque(Engine::SceneObject& object) {
  if (auto* group = object.GetComponent<Engine::CanvasGroup>()) {
    group->SetAlpha(1.0f);
  }
}

}  // namespace

Engine::TweenHandle In(Engine::SceneObject& object, float smallScale, float seconds) {
  if (Settings::Instance().ReducedMotion()) {
    object.SetLocalScale(FULL_SIZE);
    Engine::CanvasGroup& group = GroupOf(object);
    group.SetAlpha(0.0f);
    return Engine::Tweens::Alpha(group, 1.0f, seconds);
  }
  Opaque(object);
  object.SetLocalScale({smallScale, smallScale, 1.0f});
  return Engine::Tweens::Scale(object, FULL_SIZE, seconds).SetEase(EasingFunctions::Pop5);
}

// Unlike In, this sets no starting scale, nor a starting alpha for the fade: the tween leaves from
// the object's present state.
Engine::TweenHandle Out(Engine::SceneObject& object, float smallScale, float seconds) {
  if (Settings::Instance().ReducedMotion()) {
    return Engine::Tweens::Alpha(GroupOf(object), 0.0f, seconds);
  }
  Opaque(object);
  return Engine::Tweens::Scale(object, {smallScale, smallScale, 1.0f}, seconds).SetEase(EasingFunctions::Pop5rev);
}

}  // namespace Pop
